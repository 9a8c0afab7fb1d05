/*
 * Paints the main screen in two boxes: the holdings list above, the detail panel and the depot's
 * totals below. For a list row, DrawLine walks the table of ListColumns, whose functions turn a
 * TAktie into ListCells. List output goes through the console's current window, so SetupMainScreen
 * has to set it before DrawList, DrawLine or ToggleBar run; panel, totals and borders use absolute
 * screen positions. MainView carries the visible range and the bar between calls, and DrawList
 * sets both back to the first holding.
 */
#include "ui/main_screen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "portfolio/figures.h"
#include "portfolio/sort_orders.h"
#include "storage/chart_data.h"
#include "ui/main_screen_columns.h"
#include "ui/session.h"

namespace zintra {

namespace {

// The screen column of the list's first cell.
constexpr int kListLeft = 2;

// Last row of the upper box; the lower one starts a row below. With 25 screen lines it is 13: the
// list lies on rows 3 to 12, the panel on 15 to 21, the totals on 23 and 24.
int BoxSplit(const Session& app) { return app.con.ScreenHeight() - 12; }

// Absolute write, cut at the right frame so that narrow screens keep it.
void PutAbs(Console& con, int x, int y, std::string_view text, uint8_t attr) {
  // Stops one cell short of the screen's width: at x = 69 of 80 columns there is room for 11
  // cells, 69 to 79, and the frame in column 80 stays.
  int room = con.ScreenWidth() - x;
  if (room <= 0 || y > con.ScreenHeight()) return;
  con.WriteAbs(x, y, text.substr(0, static_cast<size_t>(room)), attr);
}

// Write into the list window at a screen column, cut at the window's edge.
void PutList(Console& con, int screenCol, int row, std::string_view text, uint8_t attr) {
  const Rect& w = con.CurrentWindow();
  int x = screenCol - w.x1 + 1;
  int room = w.x2 - w.x1 + 1 - x + 1;
  if (x < 1 || room <= 0) return;
  con.WriteAt(x, row, text.substr(0, static_cast<size_t>(room)), attr);
}

// Plot cells into the list window at a screen column, cut at its edge.
void PutPlot(Console& con, int screenCol, int row, std::string_view dots, uint8_t attr) {
  const Rect& w = con.CurrentWindow();
  for (size_t k = 0; k < dots.size() && screenCol + static_cast<int>(k) <= w.x2; ++k)
    con.SetCell(screenCol + static_cast<int>(k), w.y1 + row - 1,
                Cell{static_cast<uint8_t>(dots[k]), attr, false, true});
}

std::string Blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

// The panel's and the totals' amounts: ten cells and the blank before the next label.
std::string PanelFigure(const std::string& figure, double value) { return InColumn(figure, 11, value); }

std::string Weekday3(double dt) { return kWeekdays3[DayOfWeek(dt)]; }

void DrawEmptyDetail(Session& app) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  int b = BoxSplit(app);
  for (int y = b + 2; y <= b + 8; ++y) PutAbs(con, 2, y, Blanks(con.ScreenWidth() - 2), cfg.COLORNORMAL);
  PutAbs(con, 2, b + 8, "      Depot:", cfg.COLORNORMAL);
  PutAbs(con, 15, b + 8, Cut(app.pf.Depots[app.pf.CurrentDepot].Name, 26), cfg.COLORFIX);
}

}  // namespace

// Has to match the window SetupMainScreen sets, rows 3 to BoxSplit - 1: 25 screen lines give 10
// rows. Change one and the other must follow.
int ListRows(const Session& app) { return app.con.ScreenHeight() - 15; }

bool QuoteIsCurrent(const Session& app, const TAktie& a) {
  return QuoteIsOfDay(a, app.pf.ShownDay);
}

// The list window is left as the current one, since later calls of DrawLine and ToggleBar need it.
// The frames go over row 1 and column 1, so the day display and the scroll marks have to be drawn
// after this. The detail panel is not filled here, which detail = 0 records.
void SetupMainScreen(Session& app, MainView& view) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  int w = con.ScreenWidth(), r = con.ScreenHeight(), b = BoxSplit(app);
  PutAbs(con, kListLeft, 2, ListHeader(cfg), cfg.COLORNORMALHI);
  con.SetWindow(kListLeft, 3, w - 1, b - 1);
  con.SetTextColor(cfg.COLORNORMAL);
  DrawList(app, view);
  con.DrawFrame(1, 1, 1, w, b);
  con.DrawFrame(1, 1, b + 1, w, r);
  DrawTotals(app);
  view.detail = 0;
}

void DrawList(Session& app, MainView& view) {
  Console& con = app.con;
  if (app.cfg.SPARKLINE) {
    // Loaded before the first DrawLine, since the sparkline column looks its prices up in
    // app.sparklines. The span ends a day after Today() so that today's prices fall inside it.
    const double to = Today() + 1;
    app.sparklines = LoadSparklines(app.db, app.pf, to - kSparklineDays, to);
  }
  con.SetTextColor(app.cfg.COLORNORMAL);
  con.ClrScr();
  view.first = 1;
  // With 40 holdings and 10 rows this is 10; with none it is 0 and no line is drawn, while the bar
  // still goes on row 1.
  view.last = std::min(app.pf.AktienAnzahl, ListRows(app));
  for (int i = view.first; i <= view.last; ++i) DrawLine(app, i, i);
  ToggleBar(app, 1, view.first, con.ScreenWidth() - 2);
  view.selected = 1;
  view.barRow = 1;
}

void DrawLine(Session& app, int index, int row) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  // Removes what the row showed before and keeps the gaps blank, as a column's text need not reach
  // the column's end.
  PutList(con, kListLeft, row, Blanks(con.ScreenWidth() - 2), cfg.COLORNORMAL);
  if (index == 0) return;
  const TAktie& a = app.pf.Aktien[index];
  int x = kListLeft;
  for (const ListColumn& column : ListColumns()) {
    if (!ColumnShown(column, cfg)) continue;
    const ListCell cell = column.write(app, a);
    const uint8_t attr = a.Beobachten == 1 ? cfg.COLORBEOBACHTEN : cell.attr;
    if (cell.plot)
      PutPlot(con, x, row, cell.text, attr);
    else
      PutList(con, x, row, ColumnText(column, cell), attr);
    // Advances only for columns shown, whereas PlaceOf counts all of them; the two agree as long
    // as a column that can be switched off stands right of those looked up there.
    x += column.width;
  }
}

// The panel is not cleared as a whole between holdings, so fields of varying length are blanked or
// padded as they are written; otherwise the tail of a longer value would stay. An index outside
// the list shows the empty panel.
void DrawDetail(Session& app, int index) {
  if (index < 1 || index > app.pf.AktienAnzahl) {
    DrawEmptyDetail(app);
    return;
  }
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  const TAktie& a = app.pf.Aktien[index];
  const uint8_t normal = cfg.COLORNORMAL, hi = cfg.COLORNORMALHI, fix = cfg.COLORFIX;
  const bool discreet = cfg.DISKRET;
  int y = BoxSplit(app) + 2;

  PutAbs(con, 2, y, "       Name:", normal);
  PutAbs(con, 15, y, Blanks(60), fix);
  PutAbs(con, 15, y, a.Name, fix);

  ++y;
  PutAbs(con, 2, y, "  Kaufdatum:", normal);
  PutAbs(con, 15, y, DateDe(a.KaufDatum), fix);
  PutAbs(con, 26, y, "B\x94" "rse:", normal);
  PutAbs(con, 33, y, Blanks(3), fix);
  PutAbs(con, 33, y, a.Boerse, fix);
  PutAbs(con, 37, y, "W\x84hrung:", normal);
  PutAbs(con, 46, y, Blanks(3), fix);
  PutAbs(con, 46, y, a.Waehrung, fix);
  PutAbs(con, 50, y, "Faktor:", normal);
  // Up to the frame: a wider factor shown before must not leave digits behind.
  PutAbs(con, 58, y, Blanks(21), fix);
  PutAbs(con, 58, y, InColumn(RealStr(a.Faktor, 0, 6), 22, a.Faktor), fix);

  ++y;
  PutAbs(con, 42, y, "Kursspanne:", normal);
  // Cells 54 to 64 take ten for the figure and a blank before the label in 65; a figure of twelve
  // characters turns into stars instead of running into it.
  PutAbs(con, 54, y, PanelFigure(RealStr(a.TagTief, 10, 2), a.TagTief), hi);
  PutAbs(con, 65, y, "bis", normal);
  PutAbs(con, 69, y, PanelFigure(RealStr(a.TagHoch, 10, 2), a.TagHoch), hi);

  ++y;
  PutAbs(con, 2, y, "  Kursdatum:", normal);
  PutAbs(con, 15, y,
         Weekday3(a.AktKursZeit) + ", " + DateDe(a.AktKursZeit) + " " + TimeHM(a.AktKursZeit) + "Uhr",
         hi);
  // The literal is split because a hex escape takes every hex digit that follows: the c would
  // become part of \x94.
  PutAbs(con, 42, y, "H\x94" "chstkurs:", normal);
  PutAbs(con, 54, y, PanelFigure(RealStr(a.HoechstKurs, 10, 2), a.HoechstKurs), hi);
  PutAbs(con, 65, y, "am:", normal);
  PutAbs(con, 69, y, DateDe(a.HoechstKursZeit), hi);

  ++y;
  PutAbs(con, 2, y, " Handelsvol:", normal);
  PutAbs(con, 15, y, Blanks(12), normal);
  PutAbs(con, 15, y, a.HandelsVolumen == 0 ? "0" : GroupThousands(a.HandelsVolumen), hi);
  PutAbs(con, 42, y, "Tiefstkurs:", normal);
  PutAbs(con, 54, y, PanelFigure(RealStr(a.TiefstKurs, 10, 2), a.TiefstKurs), hi);
  PutAbs(con, 65, y, "am:", normal);
  PutAbs(con, 69, y, DateDe(a.TiefstKursZeit), hi);

  ++y;
  PutAbs(con, 2, y, "Kurs in EUR:", normal);
  PutAbs(con, 15, y, Blanks(26), normal);
  const double kursEur = CalcKursEur(a);
  PutAbs(con, 15, y, InColumn(RealStr(kursEur, 10, 2), 27, kursEur), hi);
  PutAbs(con, 42, y, "Vortagkurs:", normal);
  PutAbs(con, 54, y, Blanks(10), normal);
  PutAbs(con, 54, y, PanelFigure(RealStr(a.Vortag, 10, 2), a.Vortag), hi);
  PutAbs(con, 65, y, discreet ? Blanks(4) : "oder", normal);
  const double sinceVortag = CalcKursSeitVortag(a);
  PutAbs(con, 69, y, PanelFigure(SignedStr(sinceVortag, 10, 2), sinceVortag), SignColor(cfg, sinceVortag));

  ++y;
  PutAbs(con, 2, y, "      Depot:", normal);
  PutAbs(con, 15, y, Blanks(26), normal);
  PutAbs(con, 15, y, Cut(app.pf.Depots[app.pf.CurrentDepot].Name, 26), fix);
  PutAbs(con, 42, y, "Aktienwert:", normal);
  PutAbs(con, 54, y, Blanks(10), normal);
  PutAbs(con, 65, y, Blanks(4), normal);
  // The worth was blanked above, so turning DISKRET on also wipes an amount already on the screen;
  // prices per share stay shown.
  if (discreet) {
    PutAbs(con, 69, y, Blanks(10), cfg.COLORMINUS);
  } else {
    const double wert = CalcAktienwert(a), change = CalcAktienwertVortag(a);
    PutAbs(con, 54, y, PanelFigure(RealStr(wert, 10, 2), wert), hi);
    PutAbs(con, 65, y, "oder", normal);
    PutAbs(con, 69, y, PanelFigure(SignedStr(change, 10, 2), change), SignColor(cfg, change));
  }
}

namespace {

// The depot's percentage under the list's Gewinn% column, its label before it.
void DrawTotalPercent(Session& app, std::optional<double> gewinnProzent) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  const int r = con.ScreenHeight();
  const ColumnPlace column = PlaceOf("Gewinn%");
  const int x = kListLeft + column.offset;
  const std::string label = "Gewinn%:";
  // Gewinn% starts 69 cells into the list, so x is 71; the eight characters of the label take
  // columns 62 to 69 and column 70 stays blank.
  PutAbs(con, x - static_cast<int>(label.size()) - 1, r - 1, label, cfg.COLORNORMAL);
  // The two forms end in different columns: clear both before writing one.
  PutAbs(con, x, r - 1, Blanks(column.width), cfg.COLORNORMAL);
  if (gewinnProzent) {
    const double prozent = *gewinnProzent;
    PutAbs(con, x, r - 1, InColumn(SignedStr(prozent, column.width - 1, 2), column.width, prozent),
           SignColor(cfg, prozent));
  } else {
    PutAbs(con, x + 1, r - 1, SignedStr(0, column.width - 1, 2), cfg.COLORPLUS);
  }
}

}  // namespace

// The amounts have eleven cells each and end right before the next label: 17 to 27, 32 to 42 and
// 51 to 61. Moving or widening one shifts the rest. DISKRET blanks the euro amounts and leaves the
// percentages.
void DrawTotals(Session& app) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  const bool discreet = cfg.DISKRET;
  const int r = con.ScreenHeight();
  const DepotTotals t = DepotTotalsOf(app.pf);
  const double aenderung = t.aenderungVortag;

  std::string label = "Ver\x84nderung Vortag:";
  PutAbs(con, 2, r - 2, label + Blanks(45 - static_cast<int>(label.size())), cfg.COLORNORMAL);
  std::string p = InColumn(SignedStr(aenderung, 0, 2), 14, aenderung) + "%";
  if (!discreet) p += " (" + InColumn(SignedStr(t.seitVortag, 0, 2), 18, t.seitVortag) + " EUR)";
  PutAbs(con, 22, r - 2, p, SignColor(cfg, aenderung));

  PutAbs(con, 2, r - 1, "Depotwert Kauf:", cfg.COLORNORMAL);
  PutAbs(con, 17, r - 1, discreet ? Blanks(10) : PanelFigure(RealStr(t.kauf, 10, 2), t.kauf), cfg.COLORFIX);
  PutAbs(con, 28, r - 1, "Ist:", cfg.COLORNORMAL);
  PutAbs(con, 32, r - 1, discreet ? Blanks(10) : PanelFigure(RealStr(t.ist, 10, 2), t.ist),
         cfg.COLORNORMALHI);
  PutAbs(con, 43, r - 1, "GewinnE:", cfg.COLORNORMAL);
  PutAbs(con, 51, r - 1, discreet ? Blanks(10) : PanelFigure(SignedStr(t.gewinn, 10, 2), t.gewinn),
         discreet ? cfg.COLORMINUS : SignColor(cfg, t.gewinn));
  DrawTotalPercent(app, t.gewinnProzent);
}

// The XOR on the colour and the flipped flag make a second call on unchanged cells undo the first.
// Take the bar off before its row is redrawn or the list moves, as RebuildMainScreen does.
void ToggleBar(Session& app, int x, int y, int width) {
  Console& con = app.con;
  const Rect& w = con.CurrentWindow();
  const int ay = w.y1 + y - 1;
  if (ay < w.y1 || ay > w.y2) return;
  for (int ax = w.x1 + x - 1; ax < w.x1 + x - 1 + width && ax <= w.x2; ++ax) {
    Cell c = con.CellAt(ax, ay);
    c.attr ^= app.cfg.COLORINVERS;
    c.selected = !c.selected;
    con.SetCell(ax, ay, c);
  }
}

void DrawDayDisplay(Session& app) {
  double day = app.pf.ShownDay;
  PutAbs(app.con, 2, 1, "[" + Weekday3(day) + ", " + DateDe(day) + "]", app.cfg.EditColor);
}

void DrawScrollMarks(Session& app, const MainView& view) {
  Console& con = app.con;
  const uint8_t normal = app.cfg.COLORNORMAL;
  con.WriteAbs(1, 3, view.first > 1 ? "\x1E" : "\xB3", normal);
  con.WriteAbs(1, 4, view.last < app.pf.AktienAnzahl ? "\x1F" : "\xB3", normal);
}

// Needs the list window to be current. The frame, the day display and the scroll marks are not
// redrawn here; with no holdings DrawDetail falls back to the empty panel.
void Repaint(Session& app, MainView& view) {
  DrawList(app, view);
  DrawTotals(app);
  DrawDetail(app, 1);
  view.detail = 1;
}

}  // namespace zintra
