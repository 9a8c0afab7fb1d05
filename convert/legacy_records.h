// Record layouts of the legacy depot files: "Depot.zn" (depot names) and
// "Depot.Dat" (holdings). Pure functions on byte buffers, so that any byte
// sequence can be fed to them.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "portfolio/model.h"

namespace zintra {

constexpr size_t kDepotNameRecordSize = 41;
constexpr size_t kHoldingRecordSize = 205;

using Bytes = std::span<const uint8_t>;

// 6-byte real: exponent byte with bias 129 (0 = value 0), sign in the top bit
// of byte 5, 39-bit fraction in the low bits of byte 5 and bytes 4..1.
double DecodeReal6(std::span<const uint8_t, 6> bytes);
// The decimal a 6-byte real stands for: the value with the fewest significant
// digits that rounds to the same 40-bit mantissa. A fee typed as 9.9 is stored
// as 9.89999999999418 and comes back as 9.9; no stored bit is lost.
double Real6AsDecimal(double exact);
int32_t DecodeInt32(std::span<const uint8_t, 4> bytes);

// One decoded record, or the reason (CP850) why it cannot be converted.
template <typename T>
struct Decoded {
  std::optional<T> value;
  std::string error;
};

Decoded<std::string> DecodeDepotName(std::span<const uint8_t, kDepotNameRecordSize> record);
// The columns of `aktie` that the record carries, reals as Real6AsDecimal;
// a `Faktor` of 0 becomes 1.
Decoded<TAktie> DecodeHolding(std::span<const uint8_t, kHoldingRecordSize> record);

// A whole file's records. `problems` names every record or byte that was left
// out (CP850, without the file name); empty when everything was converted.
struct DepotNameFile {
  std::array<std::string, kMaxDepots + 1> names;  // [1..9]
  std::vector<std::string> problems;
};
struct HoldingFile {
  std::vector<TAktie> aktien;  // at most kMaxAktien, in file order
  std::vector<std::string> problems;
};

DepotNameFile DecodeDepotNameFile(Bytes bytes);
HoldingFile DecodeHoldingFile(Bytes bytes);

}  // namespace zintra
