#include "ui/main_loop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/cp850.h"
#include "base/dates.h"
#include "quotes/quote_readers.h"
#include "storage/load_sorted.h"
#include "ui/backfill_window.h"
#include "ui/chart_window.h"
#include "ui/command_files.h"
#include "ui/depot_window.h"
#include "ui/download.h"
#include "ui/export_menu.h"
#include "ui/holding_dialogs.h"
#include "ui/holding_forms.h"
#include "ui/import_dialog.h"
#include "ui/info_windows.h"
#include "ui/key_help.h"
#include "ui/main_screen.h"
#include "ui/main_screen_rebuild.h"
#include "ui/session.h"
#include "ui/sources_window.h"
#include "ui/sort_menu.h"

namespace zintra {

namespace {

void ReloadAndRepaint(Session& app, MainView& view) {
  ReloadDepot(app);
  Repaint(app, view);
}

void ToggleSelection(Session& app, const MainView& view) {
  ToggleBar(app, 1, view.barRow, app.con.ScreenWidth() - 2);
}

void SelectionUp(Session& app, MainView& view) {
  if (view.selected <= 1) return;
  ToggleSelection(app, view);
  --view.selected;
  if (view.barRow > 1) {
    --view.barRow;
  } else {
    --view.first;
    --view.last;
    app.con.GotoXY(1, 1);
    app.con.InsLine();
    DrawLine(app, view.selected, view.barRow);
  }
  ToggleSelection(app, view);
}

void SelectionDown(Session& app, MainView& view) {
  if (view.selected >= app.pf.AktienAnzahl) return;
  ToggleSelection(app, view);
  ++view.selected;
  if (view.barRow < ListRows(app)) {
    ++view.barRow;
  } else {
    ++view.first;
    ++view.last;
    app.con.GotoXY(1, 1);
    app.con.DelLine();
    DrawLine(app, view.selected, view.barRow);
  }
  ToggleSelection(app, view);
}

// Steps through the depot numbers, wrapping at 1 and 9, to the next that exists.
void SwitchDepot(Session& app, MainView& view, int step) {
  Portfolio& pf = app.pf;
  int d = pf.CurrentDepot;
  do {
    d += step;
    if (d < 1) d = kMaxDepots;
    if (d > kMaxDepots) d = 1;
  } while (!pf.DepotExists(d) && d != pf.CurrentDepot);
  if (d == pf.CurrentDepot) return;
  pf.CurrentDepot = d;
  ReloadAndRepaint(app, view);
}

void ShowDay(Session& app, MainView& view, uint8_t scan) {
  Portfolio& pf = app.pf;
  const double before = pf.ShownDay;
  if (scan == keys::kPgDn && pf.ShownDay > pf.MinDate) {
    do ShiftShownDay(app, -1);
    while (IsWeekend(pf.ShownDay));
  } else if (scan == keys::kPgUp && Today() > pf.ShownDay) {
    do ShiftShownDay(app, +1);
    while (IsWeekend(pf.ShownDay));
  } else if (scan == keys::kHome) {
    pf.ShownDay = Today();
  }
  if (pf.ShownDay != before) ReloadAndRepaint(app, view);
}

void ChooseDepot(Session& app, MainView& view) {
  const int before = app.pf.CurrentDepot;
  // A deletion loads depot 1 into the table: the depot chosen after it
  // must be loaded even when its number is the one shown before.
  if (SelectDepot(app) != before || app.pf.CurrentDepot != app.pf.LoadedDepot) {
    ReloadAndRepaint(app, view);
  } else {
    // The selection stays; the panel shows the depot's name as it is now.
    view.detail = 0;
  }
}

bool HasHoldings(const Session& app) { return app.pf.AktienAnzahl > 0; }

// Enter: the edit form, then the holding's line, the totals and its panel.
void EditSelected(Session& app, MainView& view) {
  EditAktie(app, view.selected);
  DrawLine(app, view.selected, view.barRow);
  DrawTotals(app);
  DrawDetail(app, view.selected);
  view.detail = view.selected;
  ToggleSelection(app, view);
}

// Ins: the purchase form; a bought holding goes into the download command
// file, which reloads the depot.
void Buy(Session& app, MainView& view) {
  if (!BuyAktie(app)) return;
  app.con.SetTextColor(app.cfg.COLORNORMAL);
  app.con.ClrScr();
  RewriteWGetCmd(app);
  Repaint(app, view);
}

void DeleteSelected(Session& app, MainView& view) {
  if (!HasHoldings(app) || !ConfirmDeleteAktie(app, view.selected)) return;
  DeleteAktie(app, view.selected);
  Repaint(app, view);
}

void MoveCopySelected(Session& app, MainView& view, bool move) {
  if (HasHoldings(app) && MoveCopyAktie(app, view.selected, move)) ReloadAndRepaint(app, view);
}

void ToggleDiscreet(Session& app, MainView& view) {
  app.cfg.DISKRET = !app.cfg.DISKRET;
  Repaint(app, view);
}

// Key R: the downloaded files are read for today only.
void ReadQuotes(Session& app, MainView& view) {
  if (std::floor(app.pf.ShownDay) != Today()) return;
  ImportQuotes(app);
  Repaint(app, view);
}

// Key W: the download runs on the whole terminal; the screen is built anew.
void DownloadQuotes(Session& app, MainView& view) {
  RunDownloadCommand(app);
  SetupMainScreen(app, view);
  Repaint(app, view);
  app.con.StartClock();
  app.con.HideCursor();
}

// One case per key; false ends the loop.
bool DispatchExtended(Session& app, MainView& view, uint8_t scan) {
  switch (scan) {
    case keys::kUp: SelectionUp(app, view); break;
    case keys::kDown: SelectionDown(app, view); break;
    case keys::kLeft: SwitchDepot(app, view, -1); break;
    case keys::kRight: SwitchDepot(app, view, +1); break;
    case keys::kPgDn:
    case keys::kPgUp:
    case keys::kHome: ShowDay(app, view, scan); break;
    case keys::kIns: Buy(app, view); break;
    case keys::kDel: DeleteSelected(app, view); break;
    case keys::kF1: ShowKeyHelp(app); break;
    case keys::kAltX: return false;
    default: break;
  }
  return true;
}

void DispatchChar(Session& app, MainView& view, char c) {
  switch (c) {
    case 'D': ChooseDepot(app, view); break;
    case 'M':
      if (ImportDialog(app)) ReloadAndRepaint(app, view);
      break;
    case 'S': SortMenu(app, view); break;
    case 'E': ExportMenu(app); break;
    case 'C': WriteChartsCmd(app); break;
    case 'R': ReadQuotes(app, view); break;
    case 'W': DownloadQuotes(app, view); break;
    case 'N':
      if (HasHoldings(app) && BackfillKey(app, view.selected)) ReloadAndRepaint(app, view);
      break;
    case 'Q': ShowQuoteSources(app); break;
    case ' ': ToggleDiscreet(app, view); break;
    case keys::kEnter:
      if (HasHoldings(app)) EditSelected(app, view);
      break;
    case 'A':
      if (HasHoldings(app) && SellAktie(app, view.selected)) Repaint(app, view);
      break;
    case 'V': MoveCopySelected(app, view, true); break;
    case 'K': MoveCopySelected(app, view, false); break;
    case 'P':
      if (HasHoldings(app)) SplitAktie(app, view.selected, view);
      break;
    case 'I':
      if (HasHoldings(app)) AktienInfo(app, view.selected);
      break;
    case 'G':
      if (HasHoldings(app)) ShowChart(app, view);
      break;
    default: break;
  }
}

}  // namespace

void ReloadDepot(Session& app) {
  LoadSorted(app.db, app.pf, app.pf.CurrentDepot, app.cfg.SORTIEREN);
}

void ShiftShownDay(Session& app, int n) { app.pf.ShownDay += n; }

void MainLoop(Session& app) {
  Console& con = app.con;
  MainView view;
  SetupMainScreen(app, view);
  ScreenLayoutScope layout(con, kMainScreenMinWidth, kMainScreenMinHeight,
                           [&] { RebuildMainScreen(app, view); });
  for (;;) {
    DrawDayDisplay(app);
    DrawScrollMarks(app, view);
    if (view.detail != view.selected) {
      DrawDetail(app, view.selected);
      view.detail = view.selected;
    }
    // One key at a time: keys pressed while an action ran are dropped.
    con.DiscardTypeAhead();
    Key k = con.ReadKey();
    con.DiscardTypeAhead();
    if (k.mods & Key::kModPaste) continue;  // text the terminal pasted is for fields only
    try {
      if (k.extended()) {
        if (!DispatchExtended(app, view, k.scan)) return;
      } else {
        DispatchChar(app, view, AsciiUpper(static_cast<char>(k.ch)));
      }
    } catch (const WindowDoesNotFit& e) {
      // The action is abandoned; what it held in memory comes from the database again.
      while (con.OpenWindows() > 0) con.CloseWindow();
      con.ShowTooSmall(e);
      ReloadDepot(app);
      RebuildMainScreen(app, view);
    }
  }
}

}  // namespace zintra
