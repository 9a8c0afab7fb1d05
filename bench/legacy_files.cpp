#include "bench/legacy_files.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "convert/legacy_records.h"

namespace zintra::bench {

namespace {

constexpr int kRecords = 500;

using Record = std::array<uint8_t, kHoldingRecordSize>;

void PutText(Record& r, size_t offset, size_t size, std::string_view text) {
  r[offset] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < size && i < text.size(); ++i) r[offset + 1 + i] = static_cast<uint8_t>(text[i]);
}

void PutInt(Record& r, size_t offset, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) r[offset + i] = static_cast<uint8_t>(u >> (8 * i));
}

// A 6-byte real: exponent with bias 129, sign and a 39-bit fraction.
void PutReal(Record& r, size_t offset, double value) {
  for (size_t i = 0; i < 6; ++i) r[offset + i] = 0;
  if (value == 0) return;
  int e = 0;
  const double m = std::frexp(std::fabs(value), &e);
  const auto fraction = static_cast<uint64_t>(std::ldexp(2 * m - 1, 39));
  r[offset] = static_cast<uint8_t>(e + 128);
  for (size_t i = 1; i <= 4; ++i) r[offset + i] = static_cast<uint8_t>(fraction >> (8 * (i - 1)));
  r[offset + 5] = static_cast<uint8_t>(((fraction >> 32) & 0x7F) | (value < 0 ? 0x80 : 0));
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteLegacyDepot(const std::string& dir) {
  std::string names;
  for (int k = 1; k <= kMaxDepots; ++k) {
    std::string record(kDepotNameRecordSize, '\0');
    const std::string name = "Depot " + std::to_string(k);
    record[0] = static_cast<char>(name.size());
    record.replace(1, name.size(), name);
    names += record;
  }
  Write(dir + "Depot.zn", names);

  std::string holdings;
  for (int n = 1; n <= kRecords; ++n) {
    Record r{};
    PutText(r, 4, 10, std::to_string(100000 + n));
    PutText(r, 15, 10, "S" + std::to_string(n));
    PutText(r, 26, 60, "Aktie " + std::to_string(n));
    PutText(r, 87, 3, "F");
    PutReal(r, 91, 10 + n % 90 + 0.25);
    PutText(r, 97, 3, "EUR");
    PutReal(r, 101, 1);
    PutInt(r, 107, 10 + n % 50);
    PutInt(r, 111, 36000 + n * 5);
    PutReal(r, 115, 4.9);
    PutReal(r, 121, 0.25);
    PutInt(r, 201, (n - 1) % kMaxDepots + 1);
    r[191] = n % 17 == 0 ? 1 : 0;
    holdings.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  Write(dir + "Depot.Dat", holdings);
}

}  // namespace zintra::bench
