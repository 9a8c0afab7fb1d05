// Time taken, statements sent and the floor they set: what every measured
// action of the benchmark reports.
#pragma once
#include <chrono>
#include <vector>

namespace zintra {

class Database;

namespace bench {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point from);

// Time of n "select 1" round trips on db, each result fetched: what any
// action that sends n statements one at a time pays at least. Median of three.
double SelectOneMs(Database& db, long n);

// The runs of one action. A run the time budget ended counts apart: its
// time is only a lower bound of what the run would take.
class Samples {
 public:
  // floorMs: SelectOneMs for the run's statements, on the run's connection.
  void Add(double ms, long statements, double floorMs);
  void Cut(double ms, long statements, double floorMs);
  bool empty() const { return runs_.empty() && !cut_; }

  // The median run (by its ratio to its floor; by time without statements),
  // or the cut run when none completed.
  double Ms() const;
  long Statements() const;
  double FloorMs() const;
  bool LowerBound() const { return runs_.empty() && cut_; }

  bool database = true;  // false: the program touches no database

 private:
  struct Run {
    double ms;
    long statements;
    double floorMs;
  };
  const Run& Median() const;
  std::vector<Run> runs_;
  Run cutRun_{0, 0, 0};
  bool cut_ = false;
};

}  // namespace bench
}  // namespace zintra
