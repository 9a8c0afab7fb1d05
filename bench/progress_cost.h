// What showing the quote import's progress costs: the same import of a
// large quote file read silently, in the "[Kurse einlesen]" window of key R
// (refreshed ten times a second) and with the start's lines on standard
// output (ten a second at most).
#pragma once
#include "bench/fixture.h"
#include "bench/timing.h"
#include "bench/watchdog.h"

namespace zintra::bench {

struct ProgressCost {
  Samples silent, window, startLines;
  long lines = 0;
};

ProgressCost MeasureProgressCost(const BenchDb& db, const App& start, Watchdog& dog, int runs);

}  // namespace zintra::bench
