// Stops the program's connection inside one chosen statement, so that a test
// can kill the program at exactly that point: a trigger on the table waits
// for a user lock that the test holds until it opens the gate. When the gate
// opens, the statement completes as it would have without the gate.
#pragma once
#include <functional>
#include <string>

#include "support/test_env.h"

namespace zintra::test {

class StatementGate {
 public:
  // event "insert" or "delete"; condition on the row, e.g. "new.Nummer = 3".
  StatementGate(TestDatabase& tdb, const std::string& table, const std::string& event,
                const std::string& condition);
  ~StatementGate();  // opens the gate and removes the trigger
  StatementGate(const StatementGate&) = delete;
  StatementGate& operator=(const StatementGate&) = delete;

  // True once another connection of the database waits at the gate; false
  // when alive() turns false first (the program ended) or after timeoutMs.
  bool WaitUntilReached(const std::function<bool()>& alive, int timeoutMs = 30000);
  void Open();

 private:
  TestDatabase& tdb_;
  std::string trigger_, lock_;
  bool held_ = false;
};

// Waits until no connection but the test's own uses the database, so that
// whatever a killed program left is committed or rolled back.
bool WaitUntilDisconnected(TestDatabase& tdb, int timeoutMs = 30000);

}  // namespace zintra::test
