// The UTC offset of a named time zone ("America/New_York") at a moment,
// from the system's zone files, without touching the process's TZ.
#pragma once
#include <string>
#include <vector>

namespace zintra {

struct ZoneTable {
  std::vector<long long> transitions;  // Unix seconds, ascending
  std::vector<long> offsets;           // offset from each transition on
  long initialOffset = 0;              // before the first transition
};

// The zone file of name under zoneDir (the system's by default). False with
// a German message for a name that is no zone or a file that is no zone file.
bool LoadZone(const std::string& name, ZoneTable* out, std::string* err,
              const std::string& zoneDir = "/usr/share/zoneinfo/");
// Seconds east of UTC at unixSeconds.
long OffsetAt(const ZoneTable& zone, long long unixSeconds);
// The zone file's bytes as a table; false when they are none.
bool ParseZoneFile(const std::string& bytes, ZoneTable* out);

}  // namespace zintra
