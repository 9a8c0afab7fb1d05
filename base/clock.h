// The one clock that answers "now" for the whole program (Now() and Today()
// of base/dates). It is the system's clock until a test sets it to a time of
// its choice, so that rules of the weekday, the time of day and the turn of
// the year run on any day.
#pragma once

namespace zintra {

enum class ClockRuns { kFixed, kOn };

// From here on Now() answers `at` (a date-time value), standing still or
// running on from it as the system's clock does.
void SetClock(double at, ClockRuns runs);
// Back to the system's clock.
void UseSystemClock();
// The set clock's "now"; false while the system's clock answers.
bool SetClockNow(double& now);

}  // namespace zintra
