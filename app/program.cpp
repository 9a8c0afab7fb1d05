#include "app/program.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cerrno>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/command_line.h"
#include "app/config.h"
#include "app/early_options.h"
#include "app/open_database.h"
#include "app/password_warning.h"
#include "base/dates.h"
#include "base/exit_codes.h"
#include "base/exit_program.h"
#include "base/files.h"
#include "base/log.h"
#include "base/log_failure.h"
#include "storage/depot_table.h"
#include "storage/load.h"
#include "storage/load_sorted.h"
#include "storage/run_lock.h"
#include "ui/command_files.h"
#include "ui/download.h"
#include "ui/main_loop.h"
#include "ui/server_wait_box.h"
#include "ui/write_error.h"

namespace zintra {

namespace {

constexpr int kMinRows = 18;
constexpr const char* kCredit = " - Aktien, Depots und Kurse. Auf Wiedersehen!";

void CloseDatabase(App& app) { app.db.Close(app.cfg.MYFLUSH); }

// Before anything is written or deleted: a refused run changes nothing.
void TakeRunLockOrEnd(App& app) {
  Console& con = app.con;
  if (TakeRunLock(app.db, app.cfg.MYDB)) return;
  con.PrintLine(AlreadyRunningText(app.cfg.MYDB));
  con.PrintLine("Weiter mit beliebiger Taste");
  con.WaitKey();
  app.db.Close(false);
  throw ExitProgram{kExitAlreadyRunning};
}

void Start(App& app) {
  Console& con = app.con;
  con.PrintLine(kBanner);
  HandleEarlyOptions(app.args, con);
  if (con.ScreenHeight() < kMinRows) {
    con.PrintLine("MyZintra benoetigt mindestens 18 vio Zeilen!");
    throw ExitProgram{kExitTerminal};
  }
  app.pf.ShownDay = Today();
  app.pf.CurrentDepot = 1;
  con.HideCursor();
  app.ed.insertMode = true;
  ReadConfigFile(app.cfg, con);
  WarnReadablePassword(app.cfg, con);
  ForceDir(ProgramDir() + "Charts");
  OpenDatabase(app.db, app.cfg, con);
  // The command-line exports end the run before the key loop and take no lock.
  if (!NamesExport(app.args)) TakeRunLockOrEnd(app);
  LoadDepots(app.db, app.pf);
  ReadQuotesAtStart(app);
  ParseCommandLine(app);
}

void Interactive(App& app) {
  Console& con = app.con;
  con.BeginScreen();
  con.SetTextColor(app.cfg.COLORNORMAL);
  con.ClrScr();
  con.StartClock();
  con.DrawFrame(1, 1, 1, con.ScreenWidth(), con.ScreenHeight());
  LoadSorted(app.db, app.pf, 1, app.cfg.SORTIEREN);
  try {
    MainLoop(app);
  } catch (const NoMoreKeys&) {
    // Input has ended (terminal closed, or a driven run used up its keys),
    // a termination signal asked for the end (EndRequested), or Alt-X came
    // while the terminal was too small (EndKeyWhileTooSmall): end as after
    // Alt-X, so nothing is lost.
  }
}

// How the run ends: the first failure, if any, with its exit code.
struct Ending {
  std::optional<std::string> failure;
  int code = 0;
  void Fail(const std::string& text, int exitCode) {
    if (failure) return;
    failure = text;
    code = exitCode;
  }
};

// Runs one step of the end sequence; a failure is noted and the next step
// runs all the same.
template <typename Fn>
void EndStep(Ending& ending, Fn&& step) {
  try {
    step();
  } catch (const DbError& e) {
    ending.Fail(e.what(), kExitDatabaseError);
  } catch (const std::exception& e) {
    ending.Fail(e.what(), kExitFailure);
  }
}

// The end sequence, as far as it can still run: after Alt-X, the end of the
// input, a termination signal or a database error that ended the key loop.
int End(App& app, Ending ending) {
  Console& con = app.con;
  EndStep(ending, [&] { SaveDepots(app.db, app.pf); });
  EndStep(ending, [&] {
    auto all = AllDepots(app.db, app.pf);
    WriteWGetCmd(app, *all);
    if (!app.cfg.BOOKMARKS.empty()) {
      WriteURL(app, *all);
      WriteBookmark(app, *all);
    }
  });
  EndStep(ending, [&] { CloseDatabase(app); });
  con.StopClock();
  con.SetWindow(1, 1, con.ScreenWidth(), con.ScreenHeight());
  con.SetTextColor(0x07);
  con.ClrScr();
  con.EndScreen();
  if (ending.failure) {
    // Where it stays visible: below the restored terminal, and in the log.
    con.PrintLine(*ending.failure, 0x0C);
    WriteLog(*ending.failure);
    return ending.code;
  }
  con.PrintLine(std::string(kBanner) + kCredit);
  return kExitNormal;
}

int Abort(App& app, const std::string& text, int code) {
  app.con.EndScreen();
  app.con.PrintLine(text, 0x0C);
  WriteLog(text);
  return code;
}

// Printed last, where it stays visible: the log could not say it.
void ReportLogFailure(Console& con) {
  if (const auto failure = FirstLogFailure())
    con.PrintLine(CannotWriteText(*failure) + " " + OsMessage(failure->err), 0x0C);
}

int RunStages(App& app) {
  try {
    Start(app);
  } catch (const ExitProgram& e) {
    app.con.EndScreen();
    return e.code;
  } catch (const DbError& e) {
    // No operation handled it: leave the screen and report it where it stays visible.
    return Abort(app, e.what(), kExitDatabaseError);
  } catch (const std::exception& e) {
    return Abort(app, e.what(), kExitFailure);
  }
  // From here on the user's work is at stake: every way out saves.
  Ending ending;
  try {
    Interactive(app);
  } catch (const ExitProgram& e) {
    ending.code = e.code;
  } catch (const DbError& e) {
    ending.Fail(e.what(), kExitDatabaseError);
  } catch (const std::exception& e) {
    ending.Fail(e.what(), kExitFailure);
  }
  const int code = ending.code;
  const int endCode = End(app, std::move(ending));
  return endCode != 0 ? endCode : code;
}

}  // namespace

void ForbidCoreDumps() {
  // The process holds the database password: no core file, no ptrace by others.
  const rlimit none{0, 0};
  if (setrlimit(RLIMIT_CORE, &none) != 0) LogOsError("setrlimit(RLIMIT_CORE)", errno);
  if (prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) LogOsError("prctl(PR_SET_DUMPABLE)", errno);
}

int RunMyZintra(App& app) {
  int code;
  {
    ServerWaitBox waitNotice(app);
    code = RunStages(app);
  }
  ReportLogFailure(app.con);
  return code;
}

}  // namespace zintra
