#include "support/fake_clock.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "base/dates.h"

namespace zintra::test {

double DateTimeOf(const std::string& at) {
  double dt = 0;
  if (!ParseIsoDateTime(at, dt)) throw std::invalid_argument("no date-time: " + at);
  return dt;
}

long long LocalUnixTime(const std::string& at) {
  const double dt = DateTimeOf(at);
  std::tm tm{};
  DecodeDate(dt, tm.tm_year, tm.tm_mon, tm.tm_mday);
  DecodeTime(dt, tm.tm_hour, tm.tm_min, tm.tm_sec);
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  return static_cast<long long>(std::mktime(&tm));
}

FakeClock::FakeClock(const std::string& at, ClockRuns runs) { Set(at, runs); }

FakeClock::FakeClock(double at, ClockRuns runs) { SetClock(at, runs); }

FakeClock::~FakeClock() { UseSystemClock(); }

void FakeClock::Set(const std::string& at, ClockRuns runs) { SetClock(DateTimeOf(at), runs); }

ScopedTimeZone::ScopedTimeZone(const char* zone) {
  tz_.emplace("TZ", zone);
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  tz_.reset();
  tzset();
}

std::vector<std::string> AtTime(const std::string& at, std::vector<std::string> command) {
  // A typo must not become "now" in the library's reading.
  if (at.size() != 19) throw std::invalid_argument("no yyyy-mm-dd hh:mm:ss: " + at);
  DateTimeOf(at);
  // The library itself, not the faketime wrapper: the wrapper forks, so a
  // test that signals or kills the child would hit the wrapper instead.
  // It comes before a sanitizer's runtime, which must be told so.
  std::string asan = "ASAN_OPTIONS=";
  if (const char* options = std::getenv("ASAN_OPTIONS"); options && *options)
    asan += std::string(options) + ":";
  asan += "verify_asan_link_order=0";
  // The monotonic clock stays real: the library moves it, but not the
  // deadlines of the timed waits of threads, which would sleep for ever.
  std::vector<std::string> argv = {"env", asan, "LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1",
                                   "FAKETIME=@" + at, "FAKETIME_DONT_FAKE_MONOTONIC=1"};
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

}  // namespace zintra::test
