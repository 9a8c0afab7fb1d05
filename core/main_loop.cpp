/*
 * Reads one key at a time, runs the operation it stands for and repaints what changed. MainLoop
 * hands the key to one of two switches, for extended scan codes or for characters in upper case.
 * The handlers share the App with its table of holdings and a MainView, which ties the selected
 * holding to the bar's row and the visible range. Some handlers reload and sort the table before
 * repainting; a cursor step scrolls one line at most. A window too large for the terminal ends its
 * operation by an exception, after which the loop rebuilds table and screen.
 */
#include "core/main_loop.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "console/boxes.h"
#include "console/cp850.h"
#include "console/field_editor.h"
#include "console/helpers.h"
#include "console/holding_forms.h"
#include "core/app.h"
#include "core/main_screen.h"
#include "core/main_screen_rebuild.h"
#include "core/sorting.h"
#include "export/exports.h"
#include "portfolio/depots.h"
#include "portfolio/holding_ops.h"
#include "portfolio/load.h"
#include "portfolio/performance.h"
#include "quotes/charts_cmd.h"
#include "quotes/download_cmd.h"
#include "quotes/quote_readers.h"
#include "quotes/run_download.h"

namespace zintra {

namespace {

struct HelpLine {
  const char* key;
  const char* text;
};

// The texts are CP850 bytes. A hex escape takes in every hex digit that follows, so a literal is
// split where the next letter is one of a to f: without the split, \x84 and the c of "chstes"
// would be read as one number.
constexpr HelpLine kKeyHelp[] = {
    {"\x18\x19", "Aktie ausw\x84hlen"},
    {"Einfg", "Aktie in's Depot aufnehmen"},
    {"Entf", "Aktie aus dem Depot l\x94schen"},
    {"Enter", "Aktie bearbeiten"},
    {"S", "Aktien sortieren"},
    {"R", "Kurse neu einlesen"},
    {"E", "Kurse/Depot exportieren"},
    {"D", "Depot ausw\x84hlen, anlegen, l\x94schen"},
    {"\x1B\x1A", "Voriges,n\x84" "chstes Depot ausw\x84hlen"},
    {"V", "Aktie in anderes Depot verschieben"},
    {"K", "Aktie in anderes Depot kopieren"},
    {"Space", "Diskret an/aus (Schalter)"},
    {"W", "MyWGet.Cmd ausf\x81hren (online)"},
    {"P", "Aktien-Split"},
    {"I", "Aktien-Info"},
    {"M", "Depot importieren"},
    {"Pos1", "Kurse von heute anzeigen"},
    {"PgUp/Dwn", "Ein Tag vor/zur\x81" "ck"},
    {"Alt-X", "MyZintra v1.21 (19.12.2002) beenden"},
};
constexpr int kKeyHelpLines = static_cast<int>(std::size(kKeyHelp));

void ReloadAndRepaint(App& app, MainView& view) {
  ReloadDepot(app);
  Repaint(app, view);
}

// A toggle, not a setter: the cursor steps call it once before the selection moves and once after,
// and an unpaired call would leave the bar in the wrong state.
void ToggleSelection(App& app, const MainView& view) {
  ToggleBar(app, 1, view.barRow, app.con.ScreenWidth() - 2);
}

// Either the bar moves or the visible range does, so selected, first and barRow stay in step. With
// selected 5, first 5 and barRow 1, the range moves up to start at 4, the rows are pushed down by
// InsLine and only holding 4 is drawn, in row 1.
void SelectionUp(App& app, MainView& view) {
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

// Mirror of SelectionUp: at the bottom row the top line is deleted, the others move up and only
// the last row is drawn. An empty table stops at the first test.
void SelectionDown(App& app, MainView& view) {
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
void SwitchDepot(App& app, MainView& view, int step) {
  Portfolio& pf = app.pf;
  int d = pf.CurrentDepot;
  // The current depot also ends the search, so the loop stops after a full round when no other
  // depot exists. From 9 with step +1, d becomes 10 and wraps to 1.
  do {
    d += step;
    if (d < 1) d = kMaxDepots;
    if (d > kMaxDepots) d = 1;
  } while (!pf.DepotExists(d) && d != pf.CurrentDepot);
  if (d == pf.CurrentDepot) return;
  pf.CurrentDepot = d;
  ReloadAndRepaint(app, view);
}

// PgDn goes back in time and PgUp forward. Both step at least one day and go on over a weekend, so
// PgDn on a Monday passes Sunday and Saturday and stops at Friday. The depot is reloaded only when
// the day really changed.
void ShowDay(App& app, MainView& view, uint8_t scan) {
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

void ChooseDepot(App& app, MainView& view) {
  const int before = app.pf.CurrentDepot;
  if (SelectDepot(app) != before) {
    ReloadAndRepaint(app, view);
  } else {
    // The selection stays; the panel shows the depot's name as it is now.
    view.detail = 0;
  }
}

// Asked before any operation that takes view.selected as a position, because an empty table has no
// holding there.
bool HasHoldings(const App& app) { return app.pf.AktienAnzahl > 0; }

// Enter: the edit form, then the holding's line, the totals and its panel.
void EditSelected(App& app, MainView& view) {
  EditAktie(app, view.selected);
  DrawLine(app, view.selected, view.barRow);
  DrawTotals(app);
  DrawDetail(app, view.selected);
  view.detail = view.selected;
  // One toggle is enough here, since DrawLine has just painted the row anew without the bar.
  ToggleSelection(app, view);
}

// Ins: the purchase form; a bought holding goes into the download command
// file, which reloads the depot.
void Buy(App& app, MainView& view) {
  if (!EditAktie(app, 0)) return;
  app.con.SetTextColor(app.cfg.COLORNORMAL);
  app.con.ClrScr();
  WriteWGetCmd(app, true);
  Repaint(app, view);
}

void DeleteSelected(App& app, MainView& view) {
  if (!HasHoldings(app) || !ConfirmDeleteAktie(app, view.selected)) return;
  DeleteAktie(app, view.selected);
  Repaint(app, view);
}

void MoveCopySelected(App& app, MainView& view, bool move) {
  if (HasHoldings(app) && MoveCopyAktie(app, view.selected, move)) ReloadAndRepaint(app, view);
}

void ToggleDiscreet(App& app, MainView& view) {
  app.cfg.DISKRET = !app.cfg.DISKRET;
  Repaint(app, view);
}

// Key R: the downloaded files are read for today only.
void ReadQuotes(App& app, MainView& view) {
  // ShownDay can carry a time of day, which floor removes before the comparison: 37600.75 counts
  // as day 37600.
  if (std::floor(app.pf.ShownDay) != Today()) return;
  ImportQuotes(app);
  Repaint(app, view);
}

// Key W: the download runs on the whole terminal; the screen is built anew.
void DownloadQuotes(App& app, MainView& view) {
  RunDownloadCommand(app);
  SetupMainScreen(app, view);
  Repaint(app, view);
  app.con.StartClock();
  app.con.HideCursor();
}

// One case per key; false ends the loop.
bool DispatchExtended(App& app, MainView& view, uint8_t scan) {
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

// Expects `c` in upper case; a lower-case letter would match no case. Where an operation returns a
// bool, false means there is nothing to repaint.
void DispatchChar(App& app, MainView& view, char c) {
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
    default: break;
  }
}

void ShowImportFileError(App& app) {
  ErrorBoxLayout box;
  box.texts.push_back({.y = 1, .text = "Kann Datei nicht laden", .hi = true});
  box.promptHi = false;
  ErrorBox(app.con, app.cfg, box);
}

// Text at column 11 leaves nine columns for the key, enough for the longest, PgUp/Dwn with eight
// characters, and a blank.
void WriteHelpLine(App& app, int row, const HelpLine& line) {
  app.con.WriteAt(2, row, line.key, app.cfg.COLORKAUFENHI);
  app.con.WriteAt(11, row, line.text, app.cfg.COLORKAUFEN);
}

}  // namespace

// Sorting has to follow loading, which fills the table anew. A position may then name another
// holding than before, so the screen must be repainted.
void ReloadDepot(App& app) {
  LoadAktien(app, app.pf.CurrentDepot);
  SortAktien(app);
}

void ShiftShownDay(App& app, int n) { app.pf.ShownDay += n; }

void MainLoop(App& app) {
  Console& con = app.con;
  MainView view;
  SetupMainScreen(app, view);
  // The callback holds a reference to `view`. Declared after it, the scope is destroyed first, so
  // the callback cannot outlive the view.
  ScreenLayoutScope layout(con, kMainScreenMinWidth, kMainScreenMinHeight,
                           [&] { RebuildMainScreen(app, view); });
  for (;;) {
    DrawDayDisplay(app);
    DrawScrollMarks(app, view);
    // The panel is drawn only when it shows another holding than the selected one; handlers that
    // need it fresh change view.detail.
    if (view.detail != view.selected) {
      DrawDetail(app, view.selected);
      view.detail = view.selected;
    }
    // One key at a time: keys pressed while an action ran are dropped.
    con.DiscardTypeAhead();
    Key k = con.ReadKey();
    con.DiscardTypeAhead();
    if (k.mods & Key::kModPaste) continue;  // text the terminal pasted is for fields only
    // Only a window that does not fit is handled here. ExitProgram and database errors pass
    // through to RunStages.
    try {
      if (k.extended()) {
        if (!DispatchExtended(app, view, k.scan)) return;
      } else {
        DispatchChar(app, view, AsciiUpper(static_cast<char>(k.ch)));
      }
    } catch (const WindowDoesNotFit& e) {
      // The action is abandoned; what it held in memory comes from the database again.
      while (con.OpenWindows() > 0) con.CloseWindow();
      // By now the windows of the abandoned action are closed, so the message does not land inside
      // one. The table is reloaded before the rebuild, which paints from it.
      con.ShowTooSmall(e);
      ReloadDepot(app);
      RebuildMainScreen(app, view);
    }
  }
}

void ShowKeyHelp(App& app) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  const int screenRows = con.ScreenHeight();
  // The 19 lines need 22 screen rows. With 18 rows the pages below are used: height 15, 13 lines a
  // page, so the first page has 13 lines, the second 6, and the prompt stands in row 14.
  if (screenRows >= kKeyHelpLines + 3) {
    con.OpenCenteredWindow(50, 20, 0, cfg.COLORKAUFEN, "[Tastaturbelegung]");
    for (int i = 0; i < kKeyHelpLines; ++i) WriteHelpLine(app, i + 1, kKeyHelp[i]);
    con.WaitKey();
    con.CloseWindow();
    return;
  }
  // Too few rows for all lines: pages below the top row, each ending in the prompt.
  const int height = screenRows - 3;
  const int perPage = height - 2;
  con.OpenCenteredWindow(50, height, 2, cfg.COLORKAUFEN, "[Tastaturbelegung]");
  for (int start = 0; start < kKeyHelpLines; start += perPage) {
    con.ClrScr();
    for (int i = start; i < std::min(start + perPage, kKeyHelpLines); ++i)
      WriteHelpLine(app, i - start + 1, kKeyHelp[i]);
    con.WriteCentered(perPage + 1, "Weiter mit beliebiger Taste", cfg.COLORKAUFENHI);
    con.WaitKey();
  }
  con.CloseWindow();
}

bool ImportDialog(App& app) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  con.OpenCenteredWindow(77, 4, 0, cfg.COLORKAUFEN, "[Importieren]");
  con.WriteAt(2, 1, "Dateiname:", cfg.COLORKAUFENHI);
  con.WriteAt(13, 1, std::string(63, ' '), cfg.COLORNORMAL);
  con.WriteHot(2, 3, "E^n^t^e^r^ OK, E^s^c^ Abbruch", cfg.COLORKAUFENHI);
  // Asks again until the name is that of a regular file or the field is left with Esc.
  for (;;) {
    std::string text = EditField(con, app.ed, 13, 1, cfg.COLORNORMAL, 63, true, cfg.COLORKAUFEN);
    if (app.ed.FormLeave) {
      con.CloseWindow();
      return false;
    }
    // The last character of the field's text is not part of the name. For an empty text, size() -
    // 1 wraps to the largest size_t and substr still gives an empty string.
    std::string name = text.substr(0, text.size() - 1);
    std::error_code ec;
    // The field delivers CP850 while the path on disk is UTF-8. The overload with `ec` returns
    // false on an error instead of throwing, so a bad name only brings up the message.
    if (std::filesystem::is_regular_file(Cp850ToUtf8(name), ec)) {
      con.CloseWindow();
      ImportSqlFile(app, name);
      return true;
    }
    ShowImportFileError(app);
  }
}

}  // namespace zintra
