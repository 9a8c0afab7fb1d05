/*
 * Reads a TZif zone file into a ZoneTable and looks up offsets in it. LoadZone checks the name and
 * loads the bytes; ParseZoneFile moves a single cursor through header and data block. OffsetAt
 * then needs only the filled table.
 */
#include "quotes/history_zone.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace zintra {

namespace {

// A zone name as the zone files spell them: no way out of the zone folder.
bool IsZoneName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  return std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '/' || c == '_' || c == '-' || c == '+';
  });
}

// A big-endian cursor over a string it only refers to, so the string must outlive it. Signed and
// Skip check no bounds: call Has for the whole stretch first.
class Bytes {
 public:
  explicit Bytes(const std::string& data) : data_(data) {}
  bool Has(size_t n) const { return pos_ + n <= data_.size(); }
  long long Signed(int width) {
    unsigned long long v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(data_[pos_++]);
    // Two's complement by hand: the four bytes FF FF B9 B0 read as 4294949296, less 2^32 gives
    // -18000, five hours west. At width 8 the shift by 64 would be undefined, and the cast does
    // the work.
    if (width < 8 && (v >> (width * 8 - 1))) v -= 1ULL << (width * 8);
    return static_cast<long long>(v);
  }
  void Skip(size_t n) { pos_ += n; }
  size_t pos() const { return pos_; }

 private:
  const std::string& data_;
  size_t pos_ = 0;
};

struct Header {
  int version = 0;
  long long isut = 0, isstd = 0, leap = 0, times = 0, types = 0, chars = 0;
};

bool ReadHeader(Bytes& in, const std::string& data, Header* h) {
  // 44 is the whole header: 4 bytes of magic, 1 of version, 15 reserved and six 4-byte counts.
  if (!in.Has(44) || data.compare(in.pos(), 4, "TZif") != 0) return false;
  in.Skip(4);
  h->version = static_cast<int>(in.Signed(1));
  in.Skip(15);
  h->isut = in.Signed(4);
  h->isstd = in.Signed(4);
  h->leap = in.Signed(4);
  h->times = in.Signed(4);
  h->types = in.Signed(4);
  h->chars = in.Signed(4);
  return h->times >= 0 && h->types > 0 && h->types < 256 && h->chars >= 0 && h->leap >= 0 &&
         h->isut >= 0 && h->isstd >= 0;
}

size_t BlockSize(const Header& h, int timeWidth) {
  // A transition takes its time and a 1-byte type index, a type takes 6 bytes, a leap second its
  // time and a 4-byte correction. With 1 transition, 1 type, 4 chars and 4-byte times that is 5 +
  // 6 + 4 = 15.
  return h.times * (timeWidth + 1) + h.types * 6 + h.chars + h.leap * (timeWidth + 4) + h.isstd + h.isut;
}

bool ReadBlock(Bytes& in, const Header& h, int timeWidth, ZoneTable* out) {
  if (!in.Has(BlockSize(h, timeWidth))) return false;
  std::vector<long long> times(h.times);
  for (auto& t : times) t = in.Signed(timeWidth);
  std::vector<int> index(h.times);
  // Signed turns a byte of 200 into -56; the mask brings back 200.
  for (auto& i : index) i = static_cast<int>(in.Signed(1) & 0xff);
  std::vector<long> utoff(h.types);
  std::vector<bool> dst(h.types);
  for (long long i = 0; i < h.types; ++i) {
    utoff[i] = static_cast<long>(in.Signed(4));
    dst[i] = in.Signed(1) != 0;
    in.Skip(1);
  }
  out->transitions.clear();
  out->offsets.clear();
  for (long long i = 0; i < h.times; ++i) {
    // OffsetAt's binary search needs ascending times. A refusal here leaves *out partly filled.
    if (index[i] >= h.types || (i > 0 && times[i] < times[i - 1])) return false;
    out->transitions.push_back(times[i]);
    out->offsets.push_back(utoff[index[i]]);
  }
  // Before the first transition: the first standard-time type.
  const auto firstStd = std::find(dst.begin(), dst.end(), false);
  out->initialOffset = utoff[firstStd == dst.end() ? 0 : firstStd - dst.begin()];
  return true;
}

}  // namespace

bool ParseZoneFile(const std::string& bytes, ZoneTable* out) {
  Bytes in(bytes);
  Header h;
  if (!ReadHeader(in, bytes, &h)) return false;
  // The version is the raw byte: NUL for the first version, a digit character such as '2' (50) for
  // later ones.
  if (h.version == 0) return ReadBlock(in, h, 4, out);
  // Version 2 and later: a second header and block with 64-bit times.
  if (!in.Has(BlockSize(h, 4))) return false;
  in.Skip(BlockSize(h, 4));
  return ReadHeader(in, bytes, &h) && ReadBlock(in, h, 8, out);
}

bool LoadZone(const std::string& name, ZoneTable* out, std::string* err, const std::string& zoneDir) {
  if (!IsZoneName(name)) {
    *err = "Zeitzone " + name + " unbekannt";
    return false;
  }
  std::ifstream in(zoneDir + name, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  if (!in || !ParseZoneFile(bytes.str(), out)) {
    *err = "Zeitzone " + name + " unbekannt";
    return false;
  }
  return true;
}

long OffsetAt(const ZoneTable& zone, long long unixSeconds) {
  // The transition before the first later one is in force. With transitions at 100 and 200, moment
  // 99 gives initialOffset, while 100 and 199 give offsets[0].
  const auto after = std::upper_bound(zone.transitions.begin(), zone.transitions.end(), unixSeconds);
  if (after == zone.transitions.begin()) return zone.initialOffset;
  return zone.offsets[after - zone.transitions.begin() - 1];
}

}  // namespace zintra
