#include "base/clock.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace zintra {

namespace {

struct SetTime {
  double at;
  ClockRuns runs;
  std::chrono::steady_clock::time_point setAt;
};

// The screen's clock thread asks for the time while a test may set it.
std::mutex clockMutex;
std::optional<SetTime> setTime;

}  // namespace

void SetClock(double at, ClockRuns runs) {
  std::lock_guard<std::mutex> lock(clockMutex);
  setTime = SetTime{at, runs, std::chrono::steady_clock::now()};
}

void UseSystemClock() {
  std::lock_guard<std::mutex> lock(clockMutex);
  setTime.reset();
}

bool SetClockNow(double& now) {
  std::lock_guard<std::mutex> lock(clockMutex);
  if (!setTime) return false;
  now = setTime->at;
  if (setTime->runs == ClockRuns::kOn) {
    const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - setTime->setAt;
    now += ran.count() / 86400.0;
  }
  return true;
}

}  // namespace zintra
