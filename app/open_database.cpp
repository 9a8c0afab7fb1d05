#include "app/open_database.h"

#include <string>

#include "base/cp850.h"
#include "base/exit_codes.h"
#include "base/exit_program.h"
#include "base/log.h"
#include "base/text.h"
#include "console/screen.h"
#include "portfolio/settings.h"
#include "storage/database.h"
#include "storage/secret.h"

namespace zintra {

ServerAccount AccountOf(const TConfig& cfg) {
  ServerAccount account{cfg.MYHOST, cfg.MYUSER, std::nullopt, static_cast<unsigned>(cfg.MYPORT),
                        cfg.MYDB, cfg.MYTLS, cfg.MYTLSCA, static_cast<unsigned>(cfg.MYTIMEOUT)};
  if (cfg.PasswordGiven) account.password = cfg.MYPASSWORD;
  return account;
}

namespace {

// The server's own answer to a login it refused: user or password wrong
// (1045, 1698), no right for the database (1044), account locked (4151).
bool LoginRefused(int n) { return n == 1045 || n == 1698 || n == 1044 || n == 4151; }

// Tells a refused login from a server that cannot be reached, in the
// client library's own words (they never hold the password).
std::string NoSessionReason(const Database& db) {
  const int n = db.ConnectErrorNumber();
  if (const TlsRefusal tls = TlsRefusalOf(n, db.ConnectErrorText()); tls != TlsRefusal::None)
    return TlsRefusalText(db.Tls(), tls, db.ConnectErrorText());
  const std::string text = "MySQL:" + std::to_string(n) + " " + Utf8ToCp850IfUtf8(db.ConnectErrorText());
  if (LoginRefused(n)) return "Anmeldung vom MySQL-Server abgelehnt: " + text;
  if (n >= 2000 && n < 3000) return "MySQL-Server nicht erreichbar: " + text;
  return "MySQL-Server meldet: " + text;
}

// Every start over TCP without a checked certificate, or without TLS to
// another machine, says so.
void WarnAboutTls(const Database& db, Console& con) {
  const std::string line = TlsWarningText(db.Tls());
  if (line.empty()) return;
  con.PrintLine(VisibleControls(line), 0x0E);
  WriteLog(line);
}

}  // namespace

void OpenDatabase(Database& db, TConfig& cfg, Console& con) {
  const Database::OpenResult opened = db.Connect(AccountOf(cfg));
  // The session keeps the one copy that a reconnect needs.
  WipeText(cfg.MYPASSWORD);
  switch (opened) {
    case Database::OpenResult::Ok:
      WarnAboutTls(db, con);
      return;
    case Database::OpenResult::NoSession: {
      const std::string reason = VisibleControls(NoSessionReason(db));
      con.PrintLine("Unable to open MySQL session.\x07");
      con.PrintLine(reason);
      WriteLog("OpenDatabase rc:" + std::to_string(db.ConnectErrorNumber()) + " - " + reason);
      con.PrintLine("Weiter mit beliebiger Taste");
      con.WaitKey();
      throw ExitProgram{kExitNoSession};
    }
    case Database::OpenResult::NoDatabase:
      // The server answers the handshake's character set, UTF-8.
      con.PrintLine(Utf8ToCp850IfUtf8(db.ErrorText()));
      con.PrintLine("Weiter mit beliebiger Taste");
      con.WaitKey();
      throw ExitProgram{kExitNoDatabase};
  }
}

}  // namespace zintra
