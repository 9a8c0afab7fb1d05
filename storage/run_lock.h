// One interactive run per database: a named lock of the server, held by the
// run's session.
#pragma once
#include <string>

namespace zintra {

class Database;

// "MyZintra läuft bereits mit Datenbank <db>" (CP850).
std::string AlreadyRunningText(const std::string& db);
// Takes the lock of database db on the session without waiting; false when
// another session holds it.
bool TakeRunLock(Database& session, const std::string& db);

}  // namespace zintra
