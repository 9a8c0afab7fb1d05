#include "bench/timing.h"

#include <algorithm>

#include "storage/database.h"

namespace zintra::bench {

double MsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double SelectOneMs(Database& db, long n) {
  if (n <= 0) return 0;
  std::vector<double> runs;
  for (int k = 0; k < 5; ++k) {
    const auto start = Clock::now();
    for (long i = 0; i < n; ++i) {
      db.ExecSql("select 1");
      db.FetchResult();
    }
    runs.push_back(MsSince(start));
  }
  std::sort(runs.begin(), runs.end());
  return runs[2];
}

void Samples::Add(double ms, long statements, double floorMs) {
  runs_.push_back({ms, statements, floorMs});
}

void Samples::Cut(double ms, long statements, double floorMs) {
  cutRun_ = {ms, statements, floorMs};
  cut_ = true;
}

const Samples::Run& Samples::Median() const {
  if (runs_.empty()) return cutRun_;
  std::vector<const Run*> sorted;
  for (const Run& r : runs_) sorted.push_back(&r);
  // By the ratio to the floor, which each run measured next to itself: the
  // server's round trip time drifts between runs.
  auto key = [](const Run* r) { return r->floorMs > 0 ? r->ms / r->floorMs : r->ms; };
  std::sort(sorted.begin(), sorted.end(), [&](const Run* a, const Run* b) { return key(a) < key(b); });
  return *sorted[sorted.size() / 2];
}

double Samples::Ms() const { return Median().ms; }
long Samples::Statements() const { return Median().statements; }
double Samples::FloorMs() const { return Median().floorMs; }

}  // namespace zintra::bench
