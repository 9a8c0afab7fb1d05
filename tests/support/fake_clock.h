// Time chosen by the test. In process: FakeClock sets the clock that Now()
// and Today() answer for its lifetime. For a program started as a child (in
// tmux or without a terminal): AtTime runs the command under Debian's
// libfaketime, which moves the child's system clock to the given time; each
// process it starts begins at that time again.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/scoped_env.h"

namespace zintra::test {

// Days on either side of a weekend and of the turn of the year 2026/2027;
// a test adds the time of day it needs.
inline constexpr const char* kFriday = "2027-01-01";  // New Year's Day, a Friday
inline constexpr const char* kSaturday = "2027-01-02";
inline constexpr const char* kSunday = "2027-01-03";
inline constexpr const char* kMonday = "2027-01-04";

// Quote files are read on weekdays only: the days around the weekend and
// whether a day reads them.
struct ReadingDay {
  const char* day;
  bool imported;
};
inline constexpr ReadingDay kReadingDays[] = {{kFriday, true}, {kSaturday, false}, {kSunday, false}, {kMonday, true}};

class FakeClock {
 public:
  // at: "yyyy-mm-dd hh:mm:ss" (or a date: midnight).
  explicit FakeClock(const std::string& at, ClockRuns runs = ClockRuns::kFixed);
  explicit FakeClock(double at, ClockRuns runs = ClockRuns::kFixed);
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;
  void Set(const std::string& at, ClockRuns runs = ClockRuns::kFixed);
};

// TZ set to zone (a POSIX zone, e.g. "UTC-5") for the life of the object,
// then restored, the C library told each time.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<ScopedEnv> tz_;
};

// The date-time value of "yyyy-mm-dd[ hh:mm:ss]"; throws on anything else.
double DateTimeOf(const std::string& at);
// The Unix time of "yyyy-mm-dd hh:mm:ss" in the machine's zone, as a
// source's answer states it.
long long LocalUnixTime(const std::string& at);

// command as run at `at` ("yyyy-mm-dd hh:mm:ss", local time), its clock
// running on from there; the process is command's own (no wrapper between).
std::vector<std::string> AtTime(const std::string& at, std::vector<std::string> command);

}  // namespace zintra::test
