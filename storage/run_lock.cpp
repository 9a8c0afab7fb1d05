/*
 * Words the run-lock messages and asks the session for the lock, handing over the lost-lock text
 * with the request.
 */
#include "storage/run_lock.h"

#include "storage/database.h"

namespace zintra {

std::string AlreadyRunningText(const std::string& db) {
  // \x84 is ä in CP850.
  return "MyZintra l\x84uft bereits mit Datenbank " + db;
}

std::string RunLockLostText(const std::string& db) {
  return "Verbindung zur Datenbank " + db +
         " verloren, ein anderer MyZintra-Lauf hat sie jetzt: nichts mehr gespeichert";
}

bool TakeRunLock(Database& session, const std::string& db) {
  return session.TakeLock("MyZintra.", RunLockLostText(db));
}

}  // namespace zintra
