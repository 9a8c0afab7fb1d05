/*
 * Draws a full-screen chart in text cells and runs its key loop until Esc. Each drawing starts
 * from a small state of holding, depot flag, euro flag and range: stored values are loaded into
 * one chart view, figures and scale are worked out from it, then plot, axes and texts are painted
 * in that order. The view drawn last is kept, and the SVG export writes that one instead of
 * loading again. On the way out the main screen takes over the layout callback and is rebuilt.
 */
#include "ui/chart_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/program_dir.h"
#include "base/safe_file.h"
#include "base/text.h"
#include "console/boxes.h"
#include "export/chart_svg.h"
#include "export/export_files.h"
#include "portfolio/chart_model.h"
#include "storage/chart_data.h"
#include "ui/box_colors.h"
#include "ui/main_screen.h"
#include "ui/main_screen_rebuild.h"
#include "ui/session.h"
#include "ui/write_error.h"

namespace zintra {

namespace {

constexpr int kLabelWidth = 11;           // the y axis' figures
// The plot starts in column 14: the frame takes column 1, the figures columns 2 to 12 and the axis
// column 13.
constexpr int kPlotLeft = kLabelWidth + 3;  // frame, figures, axis

struct ChartState {
  int position = 1;  // the holding
  bool depot = false, eur = false;
  ChartRange range = ChartRange::J1;
};

std::string ExtremeText(const char* label, const ChartExtreme& e) {
  return std::string(label) + RealStr(e.value, 0, 2) + " am " + DateDe(e.zeit);
}

ChartView HoldingLines(Session& app, const ChartState& s, double from, double to, int columns) {
  const TAktie& a = app.pf.Aktien[s.position];
  ChartView c;
  c.from = from;
  c.to = to;
  c.line = LoadHoldingChart(app.db, a.AktieID, from, to, ChartBucketFor(from, to, columns));
  // With s.eur both the quotes and the purchase price go through Faktor, so line, reference and
  // purchase text stay in one unit; otherwise the factor is 1.
  const double faktor = s.eur ? a.Faktor : 1;
  if (s.eur) c.line = InEur(c.line, faktor);
  // Two points of equal value make a level line over the whole range: KaufKurs 20 with a Faktor of
  // 0.5 gives 10 at both ends.
  c.reference = {{from, a.KaufKurs * faktor}, {to, a.KaufKurs * faktor}};
  c.kaufDatum = a.KaufDatum;
  c.purchase = ExtremeText("Kauf ", {a.KaufKurs * faktor, a.KaufDatum});
  c.title = "[Chart " + a.Name + "]";
  c.unit = "Kurs in " + (s.eur || a.Waehrung.empty() ? std::string("EUR") : a.Waehrung);
  return c;
}

ChartView DepotLines(Session& app, double from, double to, int columns) {
  const std::vector<DepotPoint> values =
      DepotValues(app.pf, LoadDepotChart(app.db, app.pf, from, to, ChartBucketFor(from, to, columns)));
  ChartView c;
  c.from = from;
  c.to = to;
  c.line = DepotLine(values);
  for (const DepotPoint& v : values) c.reference.push_back({v.zeit, v.kaufwert});
  c.depot = true;
  c.depotChangePercent = DepotChangePercent(values);
  c.title = "[Depotwert " + app.pf.Depots[app.pf.CurrentDepot].Name + "]";
  c.unit = "Depotwert in EUR";
  return c;
}

constexpr uint8_t kLeftDots = 0x47;  // the left dot column of a braille cell

// Every other dot of a line: the reference line and the purchase mark stay
// apart from the price's line without colours.
std::vector<uint8_t> Dotted(std::vector<uint8_t> cells, uint8_t keep) {
  // The mask keeps a cell's left dots and clears the right ones: 0x09, a dot on each side of the
  // top row, becomes 0x01.
  for (uint8_t& c : cells) c &= keep;
  return cells;
}

void DrawPlot(Console& con, const TConfig& cfg, const PlotArea& area, const ChartView& c,
              const ChartFigures& f) {
  const std::vector<uint8_t> line = PlotLine(area, c.line);
  const std::vector<uint8_t> reference = Dotted(PlotLine(area, c.reference), kLeftDots);
  const std::vector<uint8_t> mark = PlotMark(area, c.kaufDatum);
  const uint8_t lineAttr = f.changePercent < 0 ? cfg.COLORMINUS : cfg.COLORPLUS;
  for (int row = 0; row < area.rows; ++row)
    for (int col = 0; col < area.columns; ++col) {
      const size_t k = static_cast<size_t>(row) * area.columns + col;
      const uint8_t dots = line[k] | reference[k] | mark[k];
      // A cell has one attribute for all its dots, so where lines cross the main line's colour
      // wins over COLORFIX.
      const uint8_t attr = line[k] ? lineAttr : dots ? cfg.COLORFIX : cfg.COLORNORMAL;
      con.SetCell(kPlotLeft + col, 3 + row, Cell{dots, attr, false, true});
    }
}

void DrawAxes(Console& con, const TConfig& cfg, const PlotArea& area, const ChartFigures& f,
              double reference, double kaufDatum) {
  const int bottom = 3 + area.rows;
  for (int row = 0; row < area.rows; ++row) con.WriteAbs(kPlotLeft - 1, 3 + row, "\xB3", cfg.COLORNORMAL);
  auto label = [&](double value) {
    const int y = 3 + DotRow(area, value) / 4;
    con.WriteAbs(2, y, RealStr(value, kLabelWidth, 2), cfg.COLORNORMALHI);
    con.WriteAbs(kPlotLeft - 1, y, "\xB4", cfg.COLORNORMAL);
  };
  label(area.scale.hi);
  label(area.scale.lo);
  // Written last, so this figure replaces a scale end on the same row. DrawChart passes 0 for the
  // depot, which leaves it out.
  if (reference > 0) label(reference);
  con.WriteAbs(kPlotLeft - 1, bottom, "\xC0" + std::string(static_cast<size_t>(area.columns), '\xC4'),
               cfg.COLORNORMAL);
  // The range includes from but not to. The letters share one row, and the later call wins a
  // shared column: K gives way to H, and H to T.
  auto mark = [&](double zeit, const char* letter) {
    if (zeit >= area.from && zeit < area.to)
      con.WriteAbs(kPlotLeft + DotColumn(area, zeit) / 2, bottom, letter, cfg.COLORFIX);
  };
  mark(kaufDatum, "K");
  if (!f.empty) {
    mark(f.high.zeit, "H");
    mark(f.low.zeit, "T");
  }
  // area.to is the day after the last one shown, so one day is taken off for the label.
  const std::string to = DateDe(area.to - 1);
  con.WriteAbs(kPlotLeft, bottom + 1, DateDe(area.from), cfg.COLORNORMAL);
  con.WriteAbs(kPlotLeft + area.columns - static_cast<int>(to.size()), bottom + 1, to, cfg.COLORNORMAL);
}

void DrawTexts(Console& con, const TConfig& cfg, const ChartState& s, const ChartView& c,
               const ChartFigures& f, int width, int height) {
  con.WriteAbs(3, 1, c.title.substr(0, static_cast<size_t>(width) - 20), cfg.COLORNORMALHI);
  std::string head = c.unit + "   Zeitraum " + ChartRangeLabel(s.range);
  if (!f.empty) head += "   \x8E" "nderung " + SignedStrTrim(f.changePercent, 0, 2) + "%";
  con.WriteAbs(3, 2, head, cfg.COLORNORMALHI);
  std::string figures = f.empty ? std::string("Keine Kurse in diesem Zeitraum")
                                : ExtremeText("Hoch ", f.high) + "  " + ExtremeText("Tief ", f.low);
  // Inside the frame; the purchase stays on the axis where its text has no room.
  const size_t room = static_cast<size_t>(width) - 4;
  if (!c.purchase.empty() && figures.size() + 2 + c.purchase.size() <= room)
    figures += "  " + c.purchase;
  con.WriteAbs(3, height - 2, Cut(figures, room), cfg.COLORNORMAL);
  // The words after E and D name what the key switches to, not what is shown. The last literal is
  // split after \x81 because the c would be read as part of the hex escape.
  con.WriteAbs(3, height - 1,
               std::string("1-7 1M 3M 6M 1J 3J 5J max  E ") + (s.eur ? "Landesw." : "EUR") +
                   "  D " + (s.depot ? "Aktie" : "Depot") + "  S SVG-Datei  Esc zur\x81" "ck",
               cfg.COLORNORMALHI);
}

ChartView DrawChart(Session& app, const ChartState& s) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  const int width = con.ScreenWidth(), height = con.ScreenHeight();
  con.SetWindow(1, 1, width, height);
  con.SetTextColor(cfg.COLORNORMAL);
  con.ClrScr();
  con.DrawFrame(1, 1, 1, width, height);

  PlotArea area;
  area.columns = width - kPlotLeft;
  // Seven rows are not plot: two above it, then axis, dates, figures, keys and the lower frame. At
  // a height of 25 the plot fills rows 3 to 20.
  area.rows = height - 7;
  const double today = Today();
  area.to = today + 1;
  area.from = ChartRangeStart(s.range, today, app.pf.MinDate);
  const ChartView c = s.depot ? DepotLines(app, area.from, area.to, area.columns)
                               : HoldingLines(app, s, area.from, area.to, area.columns);
  const ChartFigures f = ChartFiguresOf(c);
  // The depot's reference may have no points, so front() is called for a holding only, where
  // HoldingLines has set two.
  const double reference = s.depot ? 0 : c.reference.front().kurs;
  area.scale = ChartScaleOf(c);
  DrawPlot(con, cfg, area, c, f);
  DrawAxes(con, cfg, area, f, reference, c.kaufDatum);
  DrawTexts(con, cfg, s, c, f, width, height);
  return c;
}

// The chart as shown, as an SVG file beside the exports.
void SaveSvg(Session& app, const ChartState& s, const ChartView& view) {
  const std::string name = s.depot ? std::string("Depot") : app.pf.Aktien[s.position].Name;
  std::string path;
  FileError failure;
  if (ExportChartSvg(ProgramDir(), app.pf, name, ChartSvg(view), &path, &failure))
    SavedMessage(app.con, BoxColorsOf(app.cfg), Utf8ToCp850IfUtf8(path));
  else
    ReportWriteError(app, "ExportChartSvg", failure);
}

// The chart's state after key c; false for a key that changes nothing.
bool ChangeState(ChartState& s, char c) {
  // Keys 1 to 7 pick entries 0 to 6, so kChartRanges needs at least seven, in the order of the key
  // line.
  if (c >= '1' && c <= '7')
    s.range = kChartRanges[c - '1'];
  else if (c == 'E')
    s.eur = !s.eur;
  else if (c == 'D')
    s.depot = !s.depot;
  else
    return false;
  return true;
}

}  // namespace

void ShowChart(Session& app, MainView& view) {
  Console& con = app.con;
  ChartState s;
  s.position = view.selected;
  con.HideCursor();
  {
    // Declared before the layout scope, so that it outlives the callback that writes to it.
    ChartView shown;
    ScreenLayoutScope layout(con, kMainScreenMinWidth, kMainScreenMinHeight,
                             [&] { shown = DrawChart(app, s); });
    shown = DrawChart(app, s);
    for (;;) {
      con.DiscardTypeAhead();
      const Key key = con.ReadKey();
      if (key.ch == keys::kEsc) break;
      const char c = AsciiUpper(static_cast<char>(key.ch));
      if (c == 'S')
        SaveSvg(app, s, shown);  // its message box restores the chart
      else if (ChangeState(s, c))
        shown = DrawChart(app, s);
    }
  }
  // The inner block has ended the chart's layout scope, whose callback refers to a local that is
  // gone by now; the main screen's callback takes its place before the rebuild.
  con.SetScreenLayout(kMainScreenMinWidth, kMainScreenMinHeight, [&] { RebuildMainScreen(app, view); });
  RebuildMainScreen(app, view);
}

}  // namespace zintra
