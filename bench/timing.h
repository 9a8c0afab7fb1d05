// Time taken and statements sent: what every measured action of the
// benchmark reports. Each statement is one round trip to the server.
#pragma once
#include <chrono>
#include <vector>

namespace zintra::bench {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point from);

// The runs of one action. A run the time budget ended counts apart: its
// time is only a lower bound of what the run would take.
class Samples {
 public:
  void Add(double ms, long statements);
  void Cut(double ms, long statements);
  bool empty() const { return runs_.empty() && !cut_; }

  // The median run by time, or the cut run when none completed.
  double Ms() const;
  long Statements() const;
  bool LowerBound() const { return runs_.empty() && cut_; }

  bool database = true;  // false: the program touches no database

 private:
  struct Run {
    double ms;
    long statements;
  };
  const Run& Median() const;
  std::vector<Run> runs_;
  Run cutRun_{0, 0};
  bool cut_ = false;
};

}  // namespace zintra::bench
