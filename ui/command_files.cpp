/*
 * Puts the screen side around the writers in the quotes code: most writes run under a short status
 * window, and what failed is shown to the user. The writers hand their failure back instead of
 * displaying it, so reporting stays here. Functions that fetch every depot's holdings themselves
 * finish with ReloadDepot; those given the table do not reload.
 */
#include "ui/command_files.h"

#include <optional>
#include <string>

#include "portfolio/sort_orders.h"
#include "quotes/bookmarks.h"
#include "quotes/charts_cmd.h"
#include "quotes/download_cmd.h"
#include "quotes/quote_files.h"
#include "storage/load.h"
#include "ui/main_loop.h"
#include "ui/session.h"
#include "ui/write_error.h"

namespace zintra {

namespace {

// A one-line status window while a file is written.
class WritingWindow {
 public:
  WritingWindow(Session& s, int width, const char* text) : con_(s.con) {
    con_.OpenCenteredWindow(width, 2, 0, s.cfg.COLORWARN, "");
    con_.WriteAt(2, 1, text, s.cfg.COLORWARN);
  }
  ~WritingWindow() { con_.CloseWindow(); }

 private:
  Console& con_;
};

}  // namespace

void WriteWGetCmd(Session& s, Portfolio& all) {
  if (s.cfg.NoWget) return;
  std::optional<WriteFailure> failure;
  {
    // The inner block closes the window before an error is reported or the table is sorted.
    WritingWindow window(s, 30, "Schreibe MyWGet.Cmd");
    failure = WriteWGetCmdFile(s.cfg, all);
  }
  if (failure)
    ReportWriteError(s, "WriteWGetCmd", *failure);
  else
    SortAktien(all, s.cfg.SORTIEREN);
}

void RewriteWGetCmd(Session& s) {
  WriteWGetCmd(s, *AllDepots(s.db, s.pf));
  ReloadDepot(s);
}

void WriteChartsCmd(Session& s) {
  const auto failure = WriteChartsCmdFile(s.cfg, *AllDepots(s.db, s.pf));
  ReloadDepot(s);
  // Reported last, so the current depot is reloaded even when the write failed.
  if (failure) ReportWriteError(s, "WriteChartsCmd", *failure);
}

void WriteURL(Session& s, Portfolio& all) {
  std::optional<WriteFailure> failure;
  {
    WritingWindow window(s, 30, "Schreibe URL");
    failure = WriteLinkFile(all, s.cfg.ZEICHENSATZ);
  }
  if (failure) ReportWriteError(s, "WriteURL", *failure);
}

void WriteBookmark(Session& s, Portfolio& all) {
  if (BookmarkBrowserRuns(s.cfg)) return;
  WriteFailure failure;
  BookmarkResult result;
  {
    WritingWindow window(s, 20, "Schreibe Bookmark");
    result = UpdateBookmarkFile(s.cfg, all, failure);
    // The error number appears in the still open status window; WaitKey holds it there, because
    // the end of the block closes the window.
    if (result == BookmarkResult::Unreadable) {
      s.con.ClrScr();
      s.con.WriteAt(1, 1, "bookmark rc=" + std::to_string(failure.err), s.cfg.COLORWARN);
      s.con.WaitKey();
    }
  }
  if (result == BookmarkResult::NotWritten) ReportWriteError(s, "WriteBookmark", failure);
}

}  // namespace zintra
