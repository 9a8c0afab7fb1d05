/*
 * Turns a holding into the cells of the list. Each row of kListColumns names a function that
 * returns raw text, value and colour; ColumnText then pads or cuts the text to the column, or has
 * InColumn replace it with stars. ListHeader and PlaceOf read the same table, so the header and
 * the total under Gewinn% follow a change of widths.
 */
#include "ui/main_screen_columns.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "portfolio/chart_model.h"
#include "portfolio/figures.h"
#include "portfolio/sort_orders.h"
#include "ui/main_screen.h"
#include "ui/session.h"

namespace zintra {

namespace {

std::string RightAligned(const std::string& text, int cells) {
  return std::string(static_cast<size_t>(std::max(cells - static_cast<int>(text.size()), 0)), ' ') + text;
}

// A holding without a WKN shows its name alone, and one with neither shows its symbol.
ListCell Title(const Session& app, const TAktie& a) {
  std::string title = a.WKN.empty() ? a.Name : a.WKN + " " + a.Name;
  if (title.empty()) title = a.Symbol;
  return {title, 0, app.cfg.COLORNORMAL};
}

ListCell Kaufpreis(const Session& app, const TAktie& a) {
  return {RealStr(a.KaufKurs, 0, 2), a.KaufKurs, app.cfg.COLORNORMAL};
}

ListCell Stueck(const Session& app, const TAktie& a) {
  if (app.cfg.DISKRET) return {"", 0, app.cfg.COLORNORMAL};
  return {RealStr(a.Stueck, 0, 2), a.Stueck, app.cfg.COLORNORMAL};
}

// A quote older than the last trading day gets a "!" in the blank right of
// its figure, where the figure leaves it.
constexpr int kKursFigure = 9, kKursWidth = 10;

ListCell Kurs(const Session& app, const TAktie& a) {
  std::string text = RealStr(a.AktKurs, 0, 2);
  // A figure of up to nine cells is padded to nine and marked in the tenth: "123.45" becomes three
  // blanks, the digits and "!". One of ten cells keeps its digits and goes without the mark.
  if (QuoteIsStale(a, app.pf.ShownDay) && static_cast<int>(text.size()) < kKursWidth)
    text = RightAligned(text, kKursFigure) + "!";
  return {text, a.AktKurs, QuoteIsCurrent(app, a) ? app.cfg.COLORNORMAL : app.cfg.COLORKURSDATUM};
}

ListCell VortagProzent(const Session& app, const TAktie& a) {
  const double aenderung = CalcAenderungVortag(a);
  return {SignedStr(aenderung, 0, 2) + "%", aenderung, SignColor(app.cfg, aenderung)};
}

ListCell Tage(const Session& app, const TAktie& a) {
  const int tage = CalcHalteTage(a, Now());
  // The cap keeps the figure within four digits; the colour goes by the uncapped count and changes
  // only once that is above STEUERFREI.
  return {IntStr(std::min(tage, 9999), 0), 0,
          tage > app.cfg.STEUERFREI ? app.cfg.COLORSTEUERFREI : app.cfg.COLORNORMAL};
}

ListCell GewinnEur(const Session& app, const TAktie& a) {
  // The sign comes from the percentage, so both gain columns share a colour, and the cell keeps it
  // when DISKRET empties the text.
  const uint8_t attr = SignColor(app.cfg, CalcGewinnProzent(a));
  if (app.cfg.DISKRET) return {"", 0, attr};
  const double gewinnEur = CalcGewinnEur(a);
  return {SignedStr(gewinnEur, 0, 2), gewinnEur, attr};
}

ListCell GewinnProzent(const Session& app, const TAktie& a) {
  const double gewinn = CalcGewinnProzent(a);
  return {SignedStr(gewinn, 0, 2) + "%", gewinn, SignColor(app.cfg, gewinn)};
}

// The last 30 days' prices as a line, in the colour of their change.
constexpr int kSparklineCells = 10;

ListCell Sparkline(const Session& app, const TAktie& a) {
  const auto found = app.sparklines.find(a.AktieID);
  if (found == app.sparklines.end()) return {"", 0, app.cfg.COLORNORMAL};
  // Has to be the same span that DrawList loads.
  const double to = Today() + 1;
  const ChartFigures f = ChartFiguresOf(found->second);
  // A blank cell first: the figure before may fill its column.
  return {std::string(1, '\0') + SparklineDots(found->second, to - kSparklineDays, to, kSparklineCells), 0,
          SignColor(app.cfg, f.changePercent), true};
}

bool SparklineOn(const TConfig& cfg) { return cfg.SPARKLINE; }

// The first eight widths add up to 78, the list window of an 80-column screen, so the sparkline
// needs a wider one and is whole from 91 columns. The totals look up "Gewinn%" by its title;
// renaming it here alone makes PlaceOf throw.
constexpr ListColumn kListColumns[] = {
    {"WKN Name", 16, 16, Align::kLeft, Title},
    {"Kaufpreis", 11, 9, Align::kRight, Kaufpreis},
    {"St\x81" "ck", 7, 6, Align::kRight, Stueck},
    {"Kurs", kKursWidth, kKursFigure, Align::kRight, Kurs},
    {"Vortag%", 9, 8, Align::kRight, VortagProzent},
    {"Tage", 5, 4, Align::kRight, Tage},
    {"Gewinn EUR", 11, 11, Align::kRight, GewinnEur},
    {"Gewinn%", 9, 9, Align::kRight, GewinnProzent},
    {"  30 Tage", kSparklineCells + 1, kSparklineCells, Align::kLeft, Sparkline, SparklineOn},
};

}  // namespace

std::span<const ListColumn> ListColumns() { return kListColumns; }

ColumnPlace PlaceOf(std::string_view title) {
  int offset = 0;
  for (const ListColumn& c : kListColumns) {
    if (title == c.title) return {offset, c.width};
    offset += c.width;
  }
  throw std::logic_error("no list column " + std::string(title));
}

bool ColumnShown(const ListColumn& column, const TConfig& cfg) {
  return column.shown == nullptr || column.shown(cfg);
}

std::string ListHeader(const TConfig& cfg) {
  std::string header;
  for (const ListColumn& c : kListColumns) {
    if (!ColumnShown(c, cfg)) continue;
    std::string title = c.align == Align::kLeft ? c.title : RightAligned(c.title, c.figure);
    title.resize(static_cast<size_t>(c.width), ' ');
    header += title;
  }
  return header;
}

std::string ColumnText(const ListColumn& column, const ListCell& cell) {
  if (column.align == Align::kLeft) return Cut(cell.text, static_cast<size_t>(column.width));
  // Kaufpreis has 9 figure cells of 11: "1234.50" gets two blanks in front, a figure of 10 or 11
  // characters runs into the gap on the right, and one of 12 becomes stars.
  return InColumn(RightAligned(cell.text, column.figure), column.width, cell.value);
}

std::string InColumn(const std::string& figure, int width, double value) {
  if (std::isfinite(value) && static_cast<int>(figure.size()) <= width) return figure;
  return " " + std::string(static_cast<size_t>(std::max(width - 2, 0)), '*') + " ";
}

// Tests the unrounded value, so -0.001 gets COLORMINUS although two decimals show only zeros; zero
// and NaN get COLORPLUS.
uint8_t SignColor(const TConfig& cfg, double v) { return v < 0 ? cfg.COLORMINUS : cfg.COLORPLUS; }

}  // namespace zintra
