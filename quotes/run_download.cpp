/*
 * Runs the download script on the user's terminal, then stores the quotes it fetched.
 * RunDownloadCommand suspends the console, blocks in RunAndWait until the child ends, resumes and
 * calls ImportQuotes. The script's outcome is not consulted: the import runs either way.
 */
#include "quotes/run_download.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/helpers.h"
#include "core/app.h"
#include "core/sorting.h"
#include "portfolio/load.h"
#include "portfolio/store_quotes.h"
#include "quotes/quote_files.h"
#include "quotes/quote_readers.h"

namespace zintra {

std::vector<std::string> DownloadCommand(const std::string& cmdFile) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec && *comspec) return {comspec, "/C", cmdFile};
  return {"/bin/sh", cmdFile};
}

bool RunAndWait(const std::vector<std::string>& argv) {
  // These pointers borrow argv's strings, which must outlive the call.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  struct sigaction ignore {}, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Set before the fork, so Ctrl-C cannot end this process while the child runs. Ignored signals
  // stay ignored across exec, hence the child restores the old handlers first.
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t pid = fork();
  if (pid == 0) {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    execvp(args[0], args.data());
    // Leaves without flushing stdio buffers copied from the parent.
    _exit(127);
  }
  bool started = pid > 0;
  if (started) {
    int status;
    // A signal may interrupt the wait; only EINTR repeats it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return started;
}

void ImportQuotes(App& app) {
  const int depot = app.pf.CurrentDepot;
  LoadAktien(app, 0);
  // On false nothing is stored, yet the reload below still runs, because the table now holds every
  // depot's holdings.
  if (ReadKurse(app)) StoreKurse(app);
  app.pf.CurrentDepot = depot;
  LoadAktien(app, depot);
  SortAktien(app);
}

void RunDownloadCommand(App& app) {
  Console& con = app.con;
  con.StopClock();
  con.ShowCursor();
  con.SetWindow(1, 1, con.ScreenWidth(), con.ScreenHeight());
  con.SetTextColor(0x07);
  con.ClrScr();
  con.Refresh();

  con.Suspend();
  RunAndWait(DownloadCommand(ProgramDir() + kWGetCmdFile));
  con.Resume();
  con.ClrScr();

  ImportQuotes(app);
  // The main screen is built anew on this; left grey, the cells that it
  // does not paint would keep the command's colour.
  con.SetTextColor(app.cfg.COLORNORMAL);
  con.ClrScr();
}

}  // namespace zintra
