// The figures of the charts: ranges, the server's bucket size, the change,
// high and low of a range, the scale and the dots of the line. Pure
// functions of the points and `now`; the ui only draws them.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "portfolio/model.h"

namespace zintra {

enum class ChartRange { M1, M3, M6, J1, J3, J5, Max };
inline constexpr ChartRange kChartRanges[] = {ChartRange::M1, ChartRange::M3, ChartRange::M6,
                                              ChartRange::J1, ChartRange::J3, ChartRange::J5,
                                              ChartRange::Max};
const char* ChartRangeLabel(ChartRange r);  // "1M" ... "max"

// The first day of the range ending today; max starts at the earliest quote.
double ChartRangeStart(ChartRange r, double today, double earliest);

// How the server groups the quotes: so that a range gives at most about
// two points per column of the chart.
enum class ChartBucket { Day, Week, Month };
ChartBucket ChartBucketFor(double from, double to, int columns);

// One bucket of a holding's quotes: its last quote, its highest and lowest.
struct ChartPoint {
  double zeit = 0, kurs = 0;
  double hoch = 0, hochZeit = 0, tief = 0, tiefZeit = 0;
};

// A bucket of one holding, as the depot's statement returns it: bucket is
// the server's number of the day, week or month, growing with the time.
struct HoldingPoint {
  int32_t aktieId = 0;
  int64_t bucket = 0;
  ChartPoint point;
};

// The depot's value at a bucket's last quote, and what its holdings owned
// then cost.
struct DepotPoint {
  double zeit = 0, wert = 0, kaufwert = 0;
};

// Each bucket's value at its newest quote of any holding: count x price x
// factor, summed over the holdings owned that day (from their purchase date,
// watched ones never), a holding without a quote in the bucket at its last
// price before; buckets before the first purchase are left out. Of a
// holding's points in one bucket the last counts.
std::vector<DepotPoint> DepotValues(const Portfolio& pf, const std::vector<HoldingPoint>& points);
// The depot's change over its values in per cent: what the value gained
// beyond the purchases made on the way, against the value at the start
// plus those purchases.
double DepotChangePercent(const std::vector<DepotPoint>& values);

// A holding's points converted into EUR (x Faktor).
std::vector<ChartPoint> InEur(const std::vector<ChartPoint>& points, double faktor);
// The depot's values as points of a line.
std::vector<ChartPoint> DepotLine(const std::vector<DepotPoint>& values);

struct ChartExtreme {
  double value = 0, zeit = 0;
};

struct ChartFigures {
  bool empty = true;
  ChartExtreme high, low;
  double first = 0, last = 0;
  // from the first point's price to the last one's; the depot's without its purchases
  double changePercent = 0;
};
ChartFigures ChartFiguresOf(const std::vector<ChartPoint>& points);

// The value range of the y axis: the points and the reference (purchase)
// line, with a little room above and below; never empty.
struct ChartScale {
  double lo = 0, hi = 1;
};
ChartScale ChartScaleOf(const ChartFigures& f, double reference);

// What a chart shows, for the screen and the SVG file: the price's (or
// value's) line, the reference line (the purchase price or the depot's
// purchase value), the purchase date (0: none), over [from, to). Texts CP850.
struct ChartView {
  std::string title, unit, purchase;
  std::vector<ChartPoint> line, reference;
  double kaufDatum = 0;
  double from = 0, to = 1;
  // The depot's chart: its change leaves out what later purchases added.
  bool depot = false;
  double depotChangePercent = 0;
};
ChartFigures ChartFiguresOf(const ChartView& v);
// The y axis holding both lines.
ChartScale ChartScaleOf(const ChartView& v);

// The chart's area in cells and the time and value it spans.
struct PlotArea {
  int columns = 0, rows = 0;
  double from = 0, to = 1;
  ChartScale scale;
};
// The dot column (0 .. 2 columns - 1) of a time, the dot row (0 at the top
// .. 4 rows - 1) of a value.
int DotColumn(const PlotArea& area, double zeit);
int DotRow(const PlotArea& area, double value);
// The line through the points' last prices, as braille dots: columns x rows
// cells, row by row.
std::vector<uint8_t> PlotLine(const PlotArea& area, const std::vector<ChartPoint>& points);
// A dotted vertical line at the time, when it lies in the area.
std::vector<uint8_t> PlotMark(const PlotArea& area, double zeit);

// Each holding's buckets by AktieID.
using ChartPointsById = std::unordered_map<int32_t, std::vector<ChartPoint>>;

// A line of `columns` cells over [from, to), scaled to its own lowest and
// highest price: the dots, one byte per cell.
std::string SparklineDots(const std::vector<ChartPoint>& points, double from, double to, int columns);

}  // namespace zintra
