// Opening the run's database session from the settings.
#pragma once

namespace zintra {

class Console;
class Database;
struct ServerAccount;
struct TConfig;

// The account the settings name.
ServerAccount AccountOf(const TConfig& cfg);

// Prints the messages and ends the program with 1000 or 1001 on failure.
// The settings' password is wiped: the session holds it from now on.
void OpenDatabase(Database& db, TConfig& cfg, Console& con);

}  // namespace zintra
