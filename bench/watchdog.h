// Holds every action to a time budget: once an armed budget is spent, the
// statement running on the benchmark database (sent by this process or by a
// child) is killed again and again until the action gives up with a
// database error. The server stays as it was; the action counts as cut off.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "bench/timing.h"
#include "storage/database.h"

namespace zintra::bench {

class Watchdog {
 public:
  explicit Watchdog(const std::string& dbName);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void Arm(double budgetMs);
  // Returns once no kill is under way any more.
  void Disarm();
  // The budget ran out since the last Arm.
  bool Fired() const { return fired_; }
  // Statements the watchdog itself has sent (the server counts them too).
  long Statements() const { return statements_; }

 private:
  void Loop();
  void KillRunning();

  const std::string dbName_;
  Database db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool armed_ = false;
  bool stop_ = false;
  Clock::time_point deadline_;
  std::atomic<bool> fired_{false};
  std::atomic<long> statements_{0};
  std::thread thread_;
};

}  // namespace zintra::bench
