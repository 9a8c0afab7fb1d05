/*
 * Turns quote points into what a chart shows. A range gives the start day and the bucket size; the
 * points of the buckets, for a depot first summed into one value per bucket, give the figures, and
 * these give the scale. A PlotArea joins that scale with the time span, and DotColumn and DotRow
 * map each point through it onto a grid of 2 x 4 dots per cell. The functions share no state and
 * return new values, so a line and a mark can be plotted separately over the same area.
 */
#include "portfolio/chart_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "base/braille_dots.h"
#include "base/dates.h"

namespace zintra {

namespace {

int MonthsOf(ChartRange r) {
  switch (r) {
    case ChartRange::M1: return 1;
    case ChartRange::M3: return 3;
    case ChartRange::M6: return 6;
    case ChartRange::J1: return 12;
    case ChartRange::J3: return 36;
    case ChartRange::J5: return 60;
    case ChartRange::Max: break;
  }
  // ChartRangeStart handles Max before it calls here, so this 0 is not used as a length.
  return 0;
}

// The same day `months` months earlier, the month's last day where it is shorter.
double MonthsBefore(double day, int months) {
  int y, m, d;
  DecodeDate(day, y, m, d);
  // Months counted from zero make the step across a year plain division. 31.03.2002 less 1 month
  // gives 24025, so year 2002 and month 2, and the day then drops from 31 to 28.
  int total = y * 12 + (m - 1) - months;
  y = total / 12;
  m = total % 12 + 1;
  while (!IsValidDate(y, m, d)) --d;
  return EncodeDate(y, m, d);
}

void SetDot(std::vector<uint8_t>& cells, const PlotArea& area, int dx, int dy) {
  // Dots outside the area are dropped, as the index below would otherwise hit a wrong cell or
  // leave the vector.
  if (dx < 0 || dy < 0 || dx >= 2 * area.columns || dy >= 4 * area.rows) return;
  // Or-ing keeps the dots already in the cell. With 10 columns, dot (5, 6) falls into row 1,
  // column 2, which is cell 12.
  cells[static_cast<size_t>(dy / 4) * area.columns + dx / 2] |= BrailleDot(dx, dy);
}

}  // namespace

const char* ChartRangeLabel(ChartRange r) {
  switch (r) {
    case ChartRange::M1: return "1M";
    case ChartRange::M3: return "3M";
    case ChartRange::M6: return "6M";
    case ChartRange::J1: return "1J";
    case ChartRange::J3: return "3J";
    case ChartRange::J5: return "5J";
    case ChartRange::Max: break;
  }
  return "max";
}

double ChartRangeStart(ChartRange r, double today, double earliest) {
  today = std::floor(today);
  // The smaller of the two keeps the start from lying after today.
  if (r == ChartRange::Max) return std::min(std::floor(earliest), today);
  return MonthsBefore(today, MonthsOf(r));
}

ChartBucket ChartBucketFor(double from, double to, int columns) {
  // Two points per column, and a quarter more before the next larger bucket
  // would leave less than one.
  const double days = to - from, points = 2.5 * std::max(columns, 1);
  // With 40 columns points is 100: up to 100 days stay daily, up to 700 weekly, longer spans
  // monthly. A year of 365 days thus gives about 52 points.
  if (days <= points) return ChartBucket::Day;
  if (days <= 7 * points) return ChartBucket::Week;
  return ChartBucket::Month;
}

std::vector<DepotPoint> DepotValues(const Portfolio& pf, const std::vector<HoldingPoint>& points) {
  // One AktieID may stand at several positions, and a quote then prices all of them. An id that is
  // not in the table finds an empty list and changes nothing.
  std::unordered_map<int32_t, std::vector<int>> positions;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) positions[pf.Aktien[i].AktieID].push_back(i);
  // Grouped by the bucket, not by the quotes' times: holdings quoted at
  // different seconds still give one value per bucket.
  std::map<int64_t, std::vector<const HoldingPoint*>> byBucket;
  for (const HoldingPoint& p : points) byBucket[p.bucket].push_back(&p);
  // Lives across the buckets, so a holding without a quote in one keeps its previous price. This
  // relies on the map's ascending bucket order. Positions start at 1, hence the extra element.
  std::vector<double> price(static_cast<size_t>(pf.AktienAnzahl) + 1, 0);
  std::vector<DepotPoint> values;
  for (const auto& [bucket, group] : byBucket) {
    double zeit = 0;
    for (const HoldingPoint* p : group) {
      zeit = std::max(zeit, p->point.zeit);
      for (int i : positions[p->aktieId]) price[static_cast<size_t>(i)] = p->point.kurs;
    }
    DepotPoint v{zeit, 0, 0};
    bool owned = false;
    for (int i = 1; i <= pf.AktienAnzahl; ++i) {
      const TAktie& a = pf.Aktien[i];
      // Whole days are compared, so a holding bought later on the day of the newest quote already
      // counts.
      if (a.Beobachten != 0 || std::floor(a.KaufDatum) > std::floor(zeit)) continue;
      owned = true;
      v.wert += a.Stueck * price[static_cast<size_t>(i)] * a.Faktor;
      v.kaufwert += CalcKaufwert(a);
    }
    if (owned) values.push_back(v);
  }
  return values;
}

double DepotChangePercent(const std::vector<DepotPoint>& values) {
  if (values.empty()) return 0;
  const DepotPoint &first = values.front(), &last = values.back();
  // Purchases are taken out of the gain and added to the base. From value 1000 and cost 900 to
  // value 1650 and cost 1400, added is 500, the base 1500 and the gain 150, so 10 per cent.
  const double added = last.kaufwert - first.kaufwert;
  const double base = first.wert + added;
  return base > 0 ? (last.wert - first.wert - added) / base * 100 : 0;
}

std::vector<ChartPoint> InEur(const std::vector<ChartPoint>& points, double faktor) {
  std::vector<ChartPoint> eur = points;
  for (ChartPoint& p : eur) {
    // One factor converts all points, whatever their date; the times stay as they are.
    p.kurs *= faktor;
    p.hoch *= faktor;
    p.tief *= faktor;
  }
  return eur;
}

std::vector<ChartPoint> DepotLine(const std::vector<DepotPoint>& values) {
  std::vector<ChartPoint> line;
  // A depot value has no range within its bucket, so high and low are the value itself at the same
  // time.
  for (const DepotPoint& v : values) line.push_back({v.zeit, v.wert, v.wert, v.zeit, v.wert, v.zeit});
  return line;
}

ChartFigures ChartFiguresOf(const std::vector<ChartPoint>& points) {
  ChartFigures f;
  if (points.empty()) return f;
  f.empty = false;
  f.first = points.front().kurs;
  f.last = points.back().kurs;
  f.changePercent = CalcAenderung(f.first, f.last);
  f.high = {points.front().hoch, points.front().hochZeit};
  f.low = {points.front().tief, points.front().tiefZeit};
  for (const ChartPoint& p : points) {
    // The strict comparisons keep the earliest time when the same high or low comes again.
    if (p.hoch > f.high.value) f.high = {p.hoch, p.hochZeit};
    if (p.tief < f.low.value) f.low = {p.tief, p.tiefZeit};
  }
  return f;
}

ChartScale ChartScaleOf(const ChartFigures& f, double reference) {
  double lo = f.empty ? reference : std::min(f.low.value, reference);
  double hi = f.empty ? reference : std::max(f.high.value, reference);
  // A reference of 0 or less means none; left in, it would stretch the axis down to it.
  if (reference <= 0 && !f.empty) {
    lo = f.low.value;
    hi = f.high.value;
  }
  // The room keeps hi above lo, which DotRow needs for its division. Prices from 90 to 110 give 89
  // to 111; a flat line at 50 gives 47.5 to 52.5.
  const double room = hi > lo ? (hi - lo) * 0.05 : std::max(std::abs(hi) * 0.05, 1.0);
  return {lo - room, hi + room};
}

ChartFigures ChartFiguresOf(const ChartView& v) {
  ChartFigures f = ChartFiguresOf(v.line);
  // The line's own first and last value would count later purchases as gain.
  if (v.depot) f.changePercent = v.depotChangePercent;
  return f;
}

ChartScale ChartScaleOf(const ChartView& v) {
  ChartFigures both = ChartFiguresOf(v.line);
  for (const ChartPoint& p : v.reference) {
    // Without a line there are no extremes to widen, and only the first reference price sets the
    // scale.
    if (both.empty) break;
    both.high.value = std::max(both.high.value, p.kurs);
    both.low.value = std::min(both.low.value, p.kurs);
  }
  return ChartScaleOf(both, v.reference.empty() ? 0 : v.reference.front().kurs);
}

int DotColumn(const PlotArea& area, double zeit) {
  const int dots = 2 * area.columns;
  // An empty time span would divide by zero below; its points go to the last dot column.
  if (area.to <= area.from) return dots - 1;
  const double at = (zeit - area.from) / (area.to - area.from);
  return std::clamp(static_cast<int>(std::lround(at * (dots - 1))), 0, dots - 1);
}

int DotRow(const PlotArea& area, double value) {
  const int dots = 4 * area.rows;
  // Measured from the top, so the highest value gets row 0.
  const double at = (area.scale.hi - value) / (area.scale.hi - area.scale.lo);
  return std::clamp(static_cast<int>(std::lround(at * (dots - 1))), 0, dots - 1);
}

std::vector<uint8_t> PlotLine(const PlotArea& area, const std::vector<ChartPoint>& points) {
  std::vector<uint8_t> cells(static_cast<size_t>(area.columns) * area.rows, 0);
  int px = 0, py = 0;
  for (size_t k = 0; k < points.size(); ++k) {
    const int x = DotColumn(area, points[k].zeit), y = DotRow(area, points[k].kurs);
    if (k == 0) {
      SetDot(cells, area, x, y);
    } else {
      // Every dot between the two points, so that steep steps stay joined.
      const int steps = std::max(std::abs(x - px), std::abs(y - py));
      // Starts at 1 because the previous point's dot is already set; two points on the same dot
      // need no step. The longer side gives the step count: from (0, 0) to (2, 6) there are 6, one
      // per dot row.
      for (int s = 1; s <= steps; ++s)
        SetDot(cells, area, px + static_cast<int>(std::lround(double(x - px) * s / steps)),
               py + static_cast<int>(std::lround(double(y - py) * s / steps)));
    }
    px = x;
    py = y;
  }
  return cells;
}

std::vector<uint8_t> PlotMark(const PlotArea& area, double zeit) {
  std::vector<uint8_t> cells(static_cast<size_t>(area.columns) * area.rows, 0);
  // DotColumn would clamp a time outside the span to the edge and show a mark there.
  if (zeit < area.from || zeit >= area.to) return cells;
  const int dx = DotColumn(area, zeit);
  // Dot rows 0 and 2 of each cell give every second dot, evenly spaced across the cell borders.
  for (int row = 0; row < area.rows; ++row)
    cells[static_cast<size_t>(row) * area.columns + dx / 2] = BrailleDot(dx, 0) | BrailleDot(dx, 2);
  return cells;
}

std::string SparklineDots(const std::vector<ChartPoint>& points, double from, double to, int columns) {
  PlotArea area;
  area.columns = columns;
  area.rows = 1;
  area.from = from;
  area.to = to;
  double lo = points.empty() ? 0 : points.front().kurs, hi = lo;
  for (const ChartPoint& p : points) {
    lo = std::min(lo, p.kurs);
    hi = std::max(hi, p.kurs);
  }
  // A flat line gets 1 above and below, which avoids a zero height and puts it near the middle.
  area.scale = hi > lo ? ChartScale{lo, hi} : ChartScale{lo - 1, hi + 1};
  const std::vector<uint8_t> cells = PlotLine(area, points);
  return std::string(cells.begin(), cells.end());
}

}  // namespace zintra
