// Writes the binary records of the legacy product, for the ZinToMy tests and
// the benchmark. The offsets are written out once more on purpose: the tests
// state the layout independently of the decoder.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/legacy_records.h"

namespace zintra::test::legacy {

using Real6 = std::array<uint8_t, 6>;

// 6-byte real of a value, the fraction rounded to 39 bits.
Real6 EncodeReal6(double v);

// A real field's bytes: given as a value, or byte by byte.
struct RealBytes {
  RealBytes(double v) : bytes(EncodeReal6(v)) {}
  RealBytes(Real6 b) : bytes(b) {}
  Real6 bytes;
};

// A holding record, built field by field.
struct HoldingRecord {
  std::array<uint8_t, kHoldingRecordSize> bytes{};

  HoldingRecord() {
    // Garbage in the unused areas must not matter.
    for (size_t ofs : {0, 1, 2, 3}) bytes[ofs] = 0xEE;
    for (size_t ofs = 133; ofs < 177; ++ofs) bytes[ofs] = 0xEE;
    for (size_t ofs = 183; ofs < 191; ++ofs) bytes[ofs] = 0xEE;
    for (size_t ofs = 192; ofs < 201; ++ofs) bytes[ofs] = 0xEE;
  }
  HoldingRecord& Text(size_t ofs, size_t size, std::string_view s) {
    bytes[ofs] = static_cast<uint8_t>(s.size());
    for (size_t i = 0; i < size; ++i) bytes[ofs + 1 + i] = i < s.size() ? s[i] : 'X';
    return *this;
  }
  HoldingRecord& Real(size_t ofs, RealBytes r) {
    std::copy(r.bytes.begin(), r.bytes.end(), bytes.begin() + ofs);
    return *this;
  }
  HoldingRecord& Int(size_t ofs, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes[ofs + i] = static_cast<uint8_t>(u >> (8 * i));
    return *this;
  }
  HoldingRecord& Byte(size_t ofs, uint8_t v) {
    bytes[ofs] = v;
    return *this;
  }
  HoldingRecord& WKN(std::string_view s) { return Text(4, 10, s); }
  HoldingRecord& Symbol(std::string_view s) { return Text(15, 10, s); }
  HoldingRecord& Name(std::string_view s) { return Text(26, 60, s); }
  HoldingRecord& Boerse(std::string_view s) { return Text(87, 3, s); }
  HoldingRecord& KaufKurs(RealBytes v) { return Real(91, v); }
  HoldingRecord& Waehrung(std::string_view s) { return Text(97, 3, s); }
  HoldingRecord& Faktor(RealBytes v) { return Real(101, v); }
  HoldingRecord& Stueck(int32_t v) { return Int(107, v); }
  HoldingRecord& KaufDatum(int32_t day) { return Int(111, day); }
  HoldingRecord& Gebuehr1(RealBytes v) { return Real(115, v); }
  HoldingRecord& Gebuehr2(RealBytes v) { return Real(121, v); }
  HoldingRecord& Gebuehr3(RealBytes v) { return Real(127, v); }
  HoldingRecord& Dividende(RealBytes v) { return Real(177, v); }
  HoldingRecord& Flag(uint8_t v) { return Byte(191, v); }
  HoldingRecord& DepotID(int32_t v) { return Int(201, v); }
};

// Depot name records: length byte, then the name padded with "#".
std::vector<uint8_t> DepotNameRecords(const std::vector<std::string>& names);
std::vector<uint8_t> Concat(const std::vector<HoldingRecord>& records);

}  // namespace zintra::test::legacy
