#include "ui/command_files.h"

#include "base/cp850.h"
#include "base/files.h"
#include "console/boxes.h"
#include "portfolio/sort_orders.h"
#include "quotes/bookmarks.h"
#include "quotes/charts_cmd.h"
#include "quotes/download_cmd.h"
#include "quotes/quote_files.h"
#include "storage/load.h"
#include "ui/box_colors.h"
#include "ui/main_loop.h"
#include "ui/session.h"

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
  WritingWindow window(s, 30, "Schreibe MyWGet.Cmd");
  if (WriteWGetCmdFile(s.cfg, all)) SortAktien(all, s.cfg.SORTIEREN);
}

void RewriteWGetCmd(Session& s) {
  WriteWGetCmd(s, *AllDepots(s.db, s.pf));
  ReloadDepot(s);
}

void WriteChartsCmd(Session& s) {
  int err = 0;
  const bool written = WriteChartsCmdFile(s.cfg, *AllDepots(s.db, s.pf), err);
  ReloadDepot(s);
  if (written) return;
  ErrorBoxLayout box;
  box.width = 60;
  box.height = 5;
  box.texts.push_back({.y = 1, .text = "Kann \xAF" + Utf8ToCp850IfUtf8(ProgramDir() + kChartsCmdFile) +
                                       "\xAE nicht schreiben:"});
  box.texts.push_back({.y = 2, .text = OsMessage(err), .hi = true});
  ErrorBox(s.con, BoxColorsOf(s.cfg), box);
}

void WriteURL(Session& s, Portfolio& all) {
  WritingWindow window(s, 30, "Schreibe URL");
  WriteLinkFile(all, s.cfg.ZEICHENSATZ);
}

void WriteBookmark(Session& s, Portfolio& all) {
  if (BookmarkBrowserRuns(s.cfg)) return;
  WritingWindow window(s, 20, "Schreibe Bookmark");
  int err = 0;
  if (UpdateBookmarkFile(s.cfg, all, err) == BookmarkResult::Unreadable) {
    s.con.ClrScr();
    s.con.WriteAt(1, 1, "bookmark rc=" + std::to_string(err), s.cfg.COLORWARN);
    s.con.WaitKey();
  }
}

}  // namespace zintra
