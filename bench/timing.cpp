/*
 * Keeps the runs of one measured action and reports the median one, falling back on the cut run
 * while no run has completed.
 */
#include "bench/timing.h"

#include <algorithm>

namespace zintra::bench {

double MsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void Samples::Add(double ms, long statements) { runs_.push_back({ms, statements}); }

void Samples::Cut(double ms, long statements) {
  cutRun_ = {ms, statements};
  cut_ = true;
}

const Samples::Run& Samples::Median() const {
  if (runs_.empty()) return cutRun_;
  std::vector<const Run*> sorted;
  for (const Run& r : runs_) sorted.push_back(&r);
  std::sort(sorted.begin(), sorted.end(), [](const Run* a, const Run* b) { return a->ms < b->ms; });
  // 4 runs give index 2, the upper middle. The reference holds until the next Add.
  return *sorted[sorted.size() / 2];
}

double Samples::Ms() const { return Median().ms; }
long Samples::Statements() const { return Median().statements; }

}  // namespace zintra::bench
