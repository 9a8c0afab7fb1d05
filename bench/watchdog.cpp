/*
 * A thread with its own database connection sleeps until a budget is armed, then until its
 * deadline, and from there kills running statements in rounds until Disarm. One mutex guards the
 * armed state and is held through each round; the waits release it. Fired and Statements read
 * atomics and need no lock.
 */
#include "bench/watchdog.h"
#include "portfolio/sql_text.h"

#include <stdexcept>
#include <vector>

namespace zintra::bench {

Watchdog::Watchdog(const std::string& dbName) : dbName_(dbName) {
  if (db_.Connect("localhost", "root", "", dbName) != Database::OpenResult::Ok)
    throw std::runtime_error("watchdog: cannot open database " + dbName);
  thread_ = std::thread([this] { Loop(); });
}

Watchdog::~Watchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void Watchdog::Arm(double budgetMs) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
    fired_ = false;
    deadline_ = Clock::now() + std::chrono::microseconds(static_cast<long long>(budgetMs * 1000));
  }
  // Loop may be in a wait without end or on an older deadline; waking makes it read the new one.
  wake_.notify_all();
}

void Watchdog::Disarm() {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = false;
}

void Watchdog::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (!armed_) {
      wake_.wait(lock);
    } else if (Clock::now() < deadline_) {
      wake_.wait_until(lock, deadline_);
    } else {
      fired_ = true;
      KillRunning();  // under the lock, so that Disarm waits for it
      // Lets Disarm take the mutex between two rounds.
      wake_.wait_for(lock, std::chrono::milliseconds(20));
    }
  }
}

void Watchdog::KillRunning() {
  try {
    statements_ += 1;
    db_.ExecSql("select id from information_schema.processlist where db = " + SqlQuote(dbName_) +
                " and command = 'Query' and id <> connection_id()");
    db_.FetchResult();
    // The ids are read before the first kill, since the kills go through the same db_.
    std::vector<long long> ids;
    for (; !db_.AtEnd(); db_.NextRow()) ids.push_back(db_.FieldInt("id"));
    for (long long id : ids) {
      statements_ += 1;
      db_.ExecSql("kill query " + SqlInt(id));
    }
  } catch (const DbError&) {
    // The statement ended by itself in the meantime.
  }
}

}  // namespace zintra::bench
