#include "core/program.h"

#include "console/helpers.h"
#include "core/app.h"
#include "portfolio/load.h"

namespace zintra {

namespace {

constexpr int kMinRows = 18;
constexpr int kExitDatabaseError = 1002;
constexpr int kExitNoKeys = 1003;
constexpr int kExitFailure = 1004;
constexpr const char* kCredit = " - Aktien, Depots und Kurse. Auf Wiedersehen!";

void CloseDatabase(App& app) { app.db.Close(app.cfg.MYFLUSH); }

void Start(App& app) {
  Console& con = app.con;
  con.PrintLine(kBanner);
  if (con.ScreenHeight() < kMinRows) {
    con.PrintLine("MyZintra benoetigt mindestens 18 vio Zeilen!");
    throw ExitProgram{1};
  }
  app.pf.ShownDay = Today();
  app.pf.CurrentDepot = 1;
  con.HideCursor();
  app.ed.insertMode = true;
  ReadConfigFile(app.cfg, con);
  ForceDir(ProgramDir() + "Charts");
  OpenDatabase(app.db, app.cfg, con);
  LoadAktien(app, 0);
}

void End(App& app) {
  Console& con = app.con;
  CloseDatabase(app);
  con.StopClock();
  con.SetWindow(1, 1, con.ScreenWidth(), con.ScreenHeight());
  con.SetTextColor(0x07);
  con.ClrScr();
  con.EndScreen();
  con.PrintLine(std::string(kBanner) + kCredit);
}

int Abort(App& app, const std::string& text, int code) {
  app.con.EndScreen();
  app.con.PrintLine(text, 0x0C);
  WriteLog(text);
  return code;
}

}  // namespace

int RunMyZintra(App& app) {
  try {
    Start(app);
    End(app);
    return 0;
  } catch (const ExitProgram& e) {
    app.con.EndScreen();
    return e.code;
  } catch (const DbError& e) {
    // No operation handled it: leave the screen and report it where it stays visible.
    return Abort(app, e.what(), kExitDatabaseError);
  } catch (const NoMoreKeys& e) {
    // The terminal has gone (or a driven run ran out of keys): nothing can be typed any more.
    return Abort(app, e.what(), kExitNoKeys);
  } catch (const std::exception& e) {
    return Abort(app, e.what(), kExitFailure);
  }
}

}  // namespace zintra
