// One interactive run per database: a named lock of the server, held by the
// run's session.
#pragma once
#include <string>

namespace zintra {

class Database;

// "MyZintra läuft bereits mit Datenbank <db>" (CP850).
std::string AlreadyRunningText(const std::string& db);
// "Verbindung zur Datenbank <db> verloren, ein anderer MyZintra-Lauf hat sie
// jetzt: nichts mehr gespeichert": the session's lock was taken by another run
// while the connection was gone.
std::string RunLockLostText(const std::string& db);
// Takes the lock of the session's database (as the server names it) without
// waiting; false when another session holds it. db is the name for the texts.
bool TakeRunLock(Database& session, const std::string& db);

}  // namespace zintra
