/*
 * Writes the command, link and bookmark files for the holdings of every depot and shows a window
 * only when something goes wrong. The download file depends on a plan made from the source setup,
 * the holdings and the present time; a caller that already has setup and plan passes them in.
 * Functions that gather the holdings themselves load the current depot again afterwards, while the
 * others work on the table they are given.
 */
#include "ui/command_files.h"

#include <string>

#include "base/dates.h"
#include "base/log.h"
#include "base/program_dir.h"
#include "quotes/bookmarks.h"
#include "quotes/charts_cmd.h"
#include "quotes/download_cmd.h"
#include "quotes/quote_files.h"
#include "quotes/source_setup.h"
#include "storage/load.h"
#include "storage/load_sorted.h"
#include "ui/session.h"
#include "ui/write_error.h"

namespace zintra {

namespace {

// The bookmark file could not be read: its error code, until a key comes.
void ShowUnreadableBookmarks(Session& s, int err) {
  s.con.OpenCenteredWindow(20, 2, 0, s.cfg.COLORWARN, "");
  s.con.WriteAt(1, 1, "bookmark rc=" + std::to_string(err), s.cfg.COLORWARN);
  s.con.WaitKey();
  s.con.CloseWindow();
}

}  // namespace

void WriteWGetCmd(Session& s, const Portfolio& all) {
  if (s.cfg.NoWget) return;
  const SourceSetup setup = LoadSourceSetup(ProgramDir());
  // W shows what did not read; here the log keeps it.
  for (const std::string& message : setup.messages) WriteLog(message);
  WriteWGetCmd(s, all, setup, PlanOf(setup, all, Now()));
}

void WriteWGetCmd(Session& s, const Portfolio& all, const SourceSetup& setup, const SourcePlan& plan) {
  if (s.cfg.NoWget) return;
  // The old quote files' lines need a usable setup as well as a source that asks for them.
  const bool classic = setup.usable && UsesClassicFiles(setup.sources);
  if (FileError error; !WriteWGetCmdFile(s.cfg, ProgramDir(), all, plan, classic, &error))
    ReportWriteError(s, "WriteWGetCmd", error);
}

void RewriteWGetCmd(Session& s) {
  WriteWGetCmd(s, *AllDepots(s.db, s.pf));
  LoadSorted(s.db, s.pf, s.pf.CurrentDepot, s.cfg.SORTIEREN);
}

void WriteChartsCmd(Session& s) {
  FileError error;
  const bool written = WriteChartsCmdFile(s.cfg, ProgramDir(), *AllDepots(s.db, s.pf), &error);
  // The depot is loaded again whether or not the file was written, and before an error is shown.
  LoadSorted(s.db, s.pf, s.pf.CurrentDepot, s.cfg.SORTIEREN);
  if (!written) ReportWriteError(s, "WriteChartsCmd", error);
}

void WriteURL(Session& s, const Portfolio& all) {
  if (FileError error; !WriteLinkFile(ProgramDir(), all, s.cfg.ZEICHENSATZ, &error))
    ReportWriteError(s, "WriteURL", error);
}

void WriteBookmark(Session& s, const Portfolio& all) {
  // While BookmarkBrowserRuns holds, the file is left alone and nothing is said.
  if (BookmarkBrowserRuns(s.cfg)) return;
  FileError error;
  const BookmarkResult result = UpdateBookmarkFile(s.cfg, ProgramDir(), all, &error);
  if (result == BookmarkResult::Unreadable) ShowUnreadableBookmarks(s, error.err);
  if (result == BookmarkResult::NotWritten) ReportWriteError(s, "WriteBookmark", error);
}

}  // namespace zintra
