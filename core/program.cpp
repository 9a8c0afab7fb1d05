/*
 * Runs a whole session and turns its outcome into an exit code. Start, Interactive and End share
 * one App and must run in this order; an exception that leaves one of them skips the rest, so the
 * saving in End is reached only after Alt-X or the end of input.
 */
#include "core/program.h"

#include "base/log_failure.h"
#include "console/cp850.h"
#include "console/helpers.h"
#include "core/app.h"
#include "core/command_line.h"
#include "core/early_options.h"
#include "core/main_loop.h"
#include "core/password_warning.h"
#include "core/sorting.h"
#include "portfolio/depots.h"
#include "portfolio/load.h"
#include "portfolio/store_quotes.h"
#include "quotes/bookmarks.h"
#include "quotes/download_cmd.h"
#include "quotes/quote_readers.h"

namespace zintra {

namespace {

// The message in Start spells this number out, so both must change together.
constexpr int kMinRows = 18;
constexpr int kExitDatabaseError = 1002;
constexpr int kExitFailure = 1003;
constexpr const char* kCredit = " - Aktien, Depots und Kurse. Auf Wiedersehen!";

void CloseDatabase(App& app) { app.db.Close(app.cfg.MYFLUSH); }

void Start(App& app) {
  Console& con = app.con;
  con.PrintLine(kBanner);
  HandleEarlyOptions(app.args, con);
  if (con.ScreenHeight() < kMinRows) {
    con.PrintLine("MyZintra benoetigt mindestens 18 vio Zeilen!");
    throw ExitProgram{1};
  }
  app.pf.ShownDay = Today();
  app.pf.CurrentDepot = 1;
  con.HideCursor();
  app.ed.insertMode = true;
  // From here each step needs the one before: OpenDatabase takes the settings just read, and the
  // loads need the open database. The command line is parsed last, when depots, holdings and
  // quotes are in place.
  ReadConfigFile(app.cfg, con);
  WarnReadablePassword(app.cfg, con);
  ForceDir(ProgramDir() + "Charts");
  OpenDatabase(app.db, app.cfg, con);
  LoadDepots(app);
  LoadAktien(app, 0);
  if (ReadKurse(app)) StoreKurse(app);
  ParseCommandLine(app);
}

void Interactive(App& app) {
  Console& con = app.con;
  con.BeginScreen();
  con.SetTextColor(app.cfg.COLORNORMAL);
  con.ClrScr();
  con.StartClock();
  con.DrawFrame(1, 1, 1, con.ScreenWidth(), con.ScreenHeight());
  LoadAktien(app, 1);
  SortAktien(app);
  try {
    MainLoop(app);
  } catch (const NoMoreKeys&) {
    // Input has ended (terminal closed, or a driven run used up its keys):
    // end as after Alt-X, so nothing is lost.
  }
}

void End(App& app) {
  Console& con = app.con;
  SaveDepots(app);
  WriteWGetCmd(app, false);
  if (!app.cfg.BOOKMARKS.empty()) {
    WriteURL(app);
    WriteBookmark(app);
  }
  // Must follow SaveDepots and the file writers above, which still work on the loaded data.
  CloseDatabase(app);
  con.StopClock();
  // The whole screen becomes the window again before it is cleared, and the farewell is printed
  // after EndScreen so that it stays on the terminal.
  con.SetWindow(1, 1, con.ScreenWidth(), con.ScreenHeight());
  con.SetTextColor(0x07);
  con.ClrScr();
  con.EndScreen();
  con.PrintLine(std::string(kBanner) + kCredit);
}

// Can be reached from Start, before BeginScreen has run. The screen is left first so that the text
// stays visible.
int Abort(App& app, const std::string& text, int code) {
  app.con.EndScreen();
  app.con.PrintLine(text, 0x0C);
  WriteLog(text);
  return code;
}

// Printed last, where it stays visible: the log could not say it.
void ReportLogFailure(Console& con) {
  if (const auto failure = FirstLogFailure())
    con.PrintLine("Kann \xAF" + Utf8ToCp850IfUtf8(failure->path) + "\xAE nicht schreiben: " +
                      OsMessage(failure->err),
                  0x0C);
}

// ExitProgram does not derive from std::exception and needs its own handler. DbError stands before
// the general one so that it gets its own code.
int RunStages(App& app) {
  try {
    Start(app);
    Interactive(app);
    End(app);
    return 0;
  } catch (const ExitProgram& e) {
    app.con.EndScreen();
    return e.code;
  } catch (const DbError& e) {
    // No operation handled it: leave the screen and report it where it stays visible.
    return Abort(app, e.what(), kExitDatabaseError);
  } catch (const std::exception& e) {
    return Abort(app, e.what(), kExitFailure);
  }
}

}  // namespace

int RunMyZintra(App& app) {
  const int code = RunStages(app);
  ReportLogFailure(app.con);
  return code;
}

}  // namespace zintra
