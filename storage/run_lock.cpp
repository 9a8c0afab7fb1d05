/*
 * Names the server lock after the database, so runs on different databases do not exclude each
 * other.
 */
#include "storage/run_lock.h"

#include "storage/database.h"

namespace zintra {

std::string AlreadyRunningText(const std::string& db) {
  return "MyZintra l\x84uft bereits mit Datenbank " + db;
}

bool TakeRunLock(Database& session, const std::string& db) {
  return session.TakeLock("MyZintra." + db);
}

}  // namespace zintra
