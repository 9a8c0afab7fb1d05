// Wall-clock times of a named zone (tz database: "Europe/Berlin"), for the
// sources that give a date alone or a time without its offset.
#pragma once
#include <string>

namespace zintra {

// True when the zone's file can be read (TZDIR, else /usr/share/zoneinfo).
bool IsKnownZone(const std::string& zone);
// Seconds since 1970 (UTC) of that wall-clock time in the zone; false when
// the zone is unknown.
bool ZoneTimeToUnix(const std::string& zone, int year, int month, int day, int hour, int minute, int second,
                    double* unixSeconds);

}  // namespace zintra
