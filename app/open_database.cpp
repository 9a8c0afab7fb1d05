#include "app/open_database.h"

#include "base/cp850.h"
#include "base/exit_program.h"
#include "console/screen.h"
#include "portfolio/settings.h"
#include "storage/database.h"

namespace zintra {

ServerAccount AccountOf(const TConfig& cfg) {
  ServerAccount account{cfg.MYHOST, cfg.MYUSER, std::nullopt, static_cast<unsigned>(cfg.MYPORT),
                        cfg.MYDB};
  if (cfg.PasswordGiven) account.password = cfg.MYPASSWORD;
  return account;
}

void OpenDatabase(Database& db, const TConfig& cfg, Console& con) {
  switch (db.Connect(AccountOf(cfg))) {
    case Database::OpenResult::Ok:
      return;
    case Database::OpenResult::NoSession:
      con.PrintLine("Unable to open MySQL session.\x07");
      con.PrintLine("Weiter mit beliebiger Taste");
      con.WaitKey();
      throw ExitProgram{1000};
    case Database::OpenResult::NoDatabase:
      // The server answers the handshake's character set, UTF-8.
      con.PrintLine(Utf8ToCp850IfUtf8(db.ErrorText()));
      con.PrintLine("Weiter mit beliebiger Taste");
      con.WaitKey();
      throw ExitProgram{1001};
  }
}

}  // namespace zintra
