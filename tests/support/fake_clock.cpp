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
  DateTimeOf(at);  // a typo must not become "now" in faketime's reading
  // The preloaded faketime library comes before a sanitizer's runtime.
  std::string asan = "ASAN_OPTIONS=";
  if (const char* options = std::getenv("ASAN_OPTIONS"); options && *options)
    asan += std::string(options) + ":";
  asan += "verify_asan_link_order=0";
  std::vector<std::string> argv = {"env", asan, "faketime", at};
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

}  // namespace zintra::test
