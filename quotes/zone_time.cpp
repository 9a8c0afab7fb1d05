/*
 * Converts a local time in a named zone to Unix seconds, using the system's TZif files. FindZone
 * loads a zone through ParseTzif on first use and keeps it for the life of the process.
 * ZoneTimeToUnix then asks OffsetAt for the offset in force. IsKnownZone uses the same cache, so
 * checking a name also loads it.
 */
#include "quotes/zone_time.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "base/dates.h"
#include "base/text_file.h"

namespace zintra {

namespace {

constexpr size_t kMaxZoneFile = 1 << 20;
constexpr size_t kHeader = 44;

// A zone's transitions: from each time on (UTC seconds), its offset.
struct Zone {
  // Parallel to offset, and in ascending order as OffsetAt needs it.
  std::vector<int64_t> at;
  std::vector<int32_t> offset;
  int32_t before = 0;  // the offset before the first transition
};

uint64_t BigEndian(const std::string& d, size_t pos, int bytes) {
  uint64_t v = 0;
  // The cast to uint8_t prevents sign extension of bytes above 127. The caller must have checked
  // that pos + bytes lies within d.
  for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<uint8_t>(d[pos + i]);
  return v;
}

// The 64-bit part of a TZif file (version 2 or later).
std::optional<Zone> ParseTzif(const std::string& d) {
  auto counts = [&](size_t pos, uint64_t c[6]) {
    // The six counts follow the magic, the version byte and 15 reserved bytes.
    for (int i = 0; i < 6; ++i) c[i] = BigEndian(d, pos + 20 + 4 * i, 4);
  };
  if (d.size() < kHeader || d.compare(0, 4, "TZif") != 0 || d[4] < '2') return std::nullopt;
  uint64_t c[6];  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  counts(0, c);
  // Skips the 32-bit block: 5 bytes per transition (time 4, type 1), 6 per type, 8 per leap
  // second, and one per character and indicator.
  size_t pos = kHeader + c[3] * 5 + c[4] * 6 + c[5] + c[2] * 8 + c[1] + c[0];
  if (pos + kHeader > d.size() || d.compare(pos, 4, "TZif") != 0) return std::nullopt;
  counts(pos, c);
  pos += kHeader;
  const uint64_t times = c[3], types = c[4];
  // Here a transition takes 9 bytes, 8 for its time and 1 for its type. The counts have four
  // bytes, so the products fit into 64 bits.
  if (types == 0 || pos + times * 9 + types * 6 > d.size()) return std::nullopt;
  const size_t typeTable = pos + times * 9;
  auto offsetOf = [&](uint64_t type) {
    // Going through 32 bits restores the sign: FFFFB9B0 becomes -18000, five hours behind UTC.
    return static_cast<int32_t>(static_cast<uint32_t>(BigEndian(d, typeTable + type * 6, 4)));
  };
  Zone z;
  z.before = offsetOf(0);
  for (uint64_t i = 0; i < times; ++i) {
    uint64_t type = static_cast<uint8_t>(d[pos + times * 8 + i]);
    if (type >= types) return std::nullopt;
    z.at.push_back(static_cast<int64_t>(BigEndian(d, pos + i * 8, 8)));
    z.offset.push_back(offsetOf(type));
  }
  return z;
}

// The zone by name, read once; a name that could leave the zone directory is none.
const Zone* FindZone(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, std::optional<Zone>> zones;
  // Guards the map only. The pointer returned stays valid after unlocking, because std::map does
  // not move its entries and none is erased.
  std::lock_guard<std::mutex> lock(mutex);
  auto it = zones.find(name);
  if (it != zones.end()) return it->second ? &*it->second : nullptr;
  std::optional<Zone> zone;
  bool plain = !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
  if (plain) {
    const char* dir = std::getenv("TZDIR");
    std::string content;
    int err = 0;
    if (ReadLeftFile(std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + name, kMaxZoneFile,
                     content, err) == LeftFile::Read)
      zone = ParseTzif(content);
  }
  // Failures are stored too, so an unknown name is not looked for again until the program
  // restarts.
  auto& slot = zones[name] = std::move(zone);
  return slot ? &*slot : nullptr;
}

int32_t OffsetAt(const Zone& z, int64_t utc) {
  int32_t offset = z.before;
  for (size_t i = 0; i < z.at.size() && z.at[i] <= utc; ++i) offset = z.offset[i];
  return offset;
}

}  // namespace

bool IsKnownZone(const std::string& zone) { return FindZone(zone) != nullptr; }

bool ZoneTimeToUnix(const std::string& zone, int year, int month, int day, int hour, int minute, int second,
                    double* unixSeconds) {
  const Zone* z = FindZone(zone);
  if (!z) return false;
  // The local time read as if it were UTC, a first guess that is off by the offset.
  const int64_t wall = static_cast<int64_t>(EncodeDate(year, month, day) - EncodeDate(1970, 1, 1)) * 86400 +
                       hour * 3600 + minute * 60 + second;
  // The offset depends on the instant sought: two steps settle it.
  int64_t utc = wall - OffsetAt(*z, wall);
  // Take Berlin changing to summer time at 01:00 UTC, and 01:30 local time that night. The first
  // step finds 7200 and gives 23:30 UTC; there the offset is 3600, which gives the right 00:30
  // UTC.
  utc = wall - OffsetAt(*z, utc);
  *unixSeconds = static_cast<double>(utc);
  return true;
}

}  // namespace zintra
