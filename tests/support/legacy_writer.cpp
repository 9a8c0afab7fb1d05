/*
 * Builds byte sequences in the old record format: 6-byte reals, depot names of fixed record size,
 * and holding records joined without separators.
 */
#include "support/legacy_writer.h"

#include <cmath>

namespace zintra::test::legacy {

Real6 EncodeReal6(double v) {
  Real6 r{};
  // Zero has no leading one bit to leave out, so it is stored as six zero bytes.
  if (v == 0) return r;
  int e = 0;
  const double m = std::frexp(std::fabs(v), &e);  // m in [0.5, 1)
  // Drops the implied leading one. For 2.5, m is 0.625 and e is 2, so the exponent byte is 130,
  // the fraction 0.25 * 2^39, and the last byte 0x20.
  const auto fraction = static_cast<uint64_t>(std::llround((2 * m - 1) * std::ldexp(1.0, 39)));
  r[0] = static_cast<uint8_t>(e + 128);
  for (int i = 1; i <= 4; ++i) r[i] = static_cast<uint8_t>(fraction >> (8 * (i - 1)));
  // The top bit, free because the leading one is not stored, holds the sign.
  r[5] = static_cast<uint8_t>((fraction >> 32) & 0x7F) | (v < 0 ? 0x80 : 0);
  return r;
}

std::vector<uint8_t> DepotNameRecords(const std::vector<std::string>& names) {
  std::vector<uint8_t> bytes;
  for (const std::string& n : names) {
    bytes.push_back(static_cast<uint8_t>(n.size()));
    for (size_t i = 0; i < kDepotNameRecordSize - 1; ++i) bytes.push_back(i < n.size() ? n[i] : '#');
  }
  return bytes;
}

std::vector<uint8_t> Concat(const std::vector<HoldingRecord>& records) {
  std::vector<uint8_t> bytes;
  for (const HoldingRecord& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
  return bytes;
}

}  // namespace zintra::test::legacy
