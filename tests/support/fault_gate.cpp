/*
 * Holds another connection inside a chosen statement by means of a MySQL user lock and a trigger
 * that asks for the same lock. The test's connection takes the lock before the trigger exists, so
 * no matching row can slip through. The test then waits for the process list to show the blocked
 * connection, acts, and opens the gate.
 */
#include "support/fault_gate.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "portfolio/sql_text.h"
#include "storage/database.h"

namespace zintra::test {

namespace {

// The condition is tested before the clock, so it runs at least once even with a timeout of 0.
bool PollUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string OtherConnections(const TestDatabase& tdb) {
  return "select count(*) as v from information_schema.processlist where db = " +
         SqlQuote(tdb.name()) + " and id <> connection_id()";
}

}  // namespace

StatementGate::StatementGate(TestDatabase& tdb, const std::string& table, const std::string& event,
                             const std::string& condition)
    : tdb_(tdb), trigger_(table + "_gate"), lock_(tdb.name() + "_gate") {
  // A timeout of 0 returns at once, and only "1" means the lock was obtained.
  if (tdb_.Scalar("select get_lock(" + SqlQuote(lock_) + ", 0) as v") != "1")
    throw std::runtime_error("gate lock is taken: " + lock_);
  held_ = true;
  const std::string lock = SqlQuote(lock_);
  // The trigger's connection takes the lock only for a moment: after the
  // gate opens, later rows pass at once.
  tdb_.Exec("create trigger " + trigger_ + " before " + event + " on " + table +
            " for each row set @gate = if(" + condition + ", get_lock(" + lock + ", 60) + release_lock(" +
            lock + "), 0)");
}

StatementGate::~StatementGate() {
  try {
    // Opening comes first: a statement still waiting in the trigger keeps the table in use, and
    // the drop would have to wait for it.
    Open();
    tdb_.Exec("drop trigger if exists " + trigger_);
  } catch (...) {
    // The database goes with the fixture anyway.
  }
}

bool StatementGate::WaitUntilReached(const std::function<bool()>& alive, int timeoutMs) {
  bool reached = false;
  PollUntil(
      [&] {
        // The server reports this state for a connection blocked in get_lock.
        reached = tdb_.Scalar(OtherConnections(tdb_) + " and state = 'User lock'") != "0";
        return reached || !alive();
      },
      timeoutMs);
  return reached;
}

void StatementGate::Open() {
  if (!held_) return;
  // Cleared before the query, so a second call, such as the destructor's, does nothing even if the
  // release throws.
  held_ = false;
  tdb_.Scalar("select release_lock(" + SqlQuote(lock_) + ") as v");
}

bool WaitUntilDisconnected(TestDatabase& tdb, int timeoutMs) {
  return PollUntil([&] { return tdb.Scalar(OtherConnections(tdb)) == "0"; }, timeoutMs);
}

}  // namespace zintra::test
