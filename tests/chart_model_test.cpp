// The chart figures as tables of cases: ranges, bucket sizes, change, high
// and low, scale, the dots of a line and the depot's value per day.
#include <gtest/gtest.h>

#include "base/dates.h"
#include "portfolio/chart_model.h"

namespace zintra {
namespace {

double D(int y, int m, int d) { return EncodeDate(y, m, d); }

TEST(ChartRangeStart, CountsMonthsBackFromToday) {
  const double earliest = D(2019, 5, 17);
  const struct {
    ChartRange range;
    double today, start;
  } cases[] = {
      {ChartRange::M1, D(2027, 1, 2), D(2026, 12, 2)},
      {ChartRange::M3, D(2027, 1, 2), D(2026, 10, 2)},
      {ChartRange::M6, D(2027, 1, 2), D(2026, 7, 2)},
      {ChartRange::J1, D(2027, 1, 2), D(2026, 1, 2)},
      {ChartRange::J3, D(2027, 1, 2), D(2024, 1, 2)},
      {ChartRange::J5, D(2027, 1, 2), D(2022, 1, 2)},
      {ChartRange::Max, D(2027, 1, 2), D(2019, 5, 17)},
      // A shorter month ends at its last day; a leap day a year back.
      {ChartRange::M1, D(2027, 3, 31), D(2027, 2, 28)},
      {ChartRange::J1, D(2029, 2, 28), D(2028, 2, 28)},
      {ChartRange::J1, D(2028, 2, 29), D(2027, 2, 28)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChartRangeStart(c.range, c.today + 0.75, earliest), c.start)
        << ChartRangeLabel(c.range) << " " << DateDe(c.today);
  // Without older quotes max is today.
  EXPECT_EQ(ChartRangeStart(ChartRange::Max, D(2027, 1, 2), D(2027, 5, 1)), D(2027, 1, 2));
}

TEST(ChartBucketFor, AtMostAboutTwoPointsPerColumn) {
  const struct {
    double days;
    int columns;
    ChartBucket bucket;
  } cases[] = {
      {31, 66, ChartBucket::Day},      {165, 66, ChartBucket::Day},
      {166, 66, ChartBucket::Week},    {366, 66, ChartBucket::Week},
      {1155, 66, ChartBucket::Week},   {1156, 66, ChartBucket::Month},
      {7305, 118, ChartBucket::Month}, {1827, 118, ChartBucket::Week},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChartBucketFor(D(2020, 1, 1), D(2020, 1, 1) + c.days, c.columns), c.bucket)
        << c.days << " days on " << c.columns;
}

TEST(ChartFiguresOf, ChangeHighAndLowWithTheirDates) {
  const std::vector<ChartPoint> points = {
      {D(2026, 1, 5), 100, 104, D(2026, 1, 2), 98, D(2026, 1, 5)},
      {D(2026, 1, 12), 90, 101, D(2026, 1, 6), 85, D(2026, 1, 9)},
      {D(2026, 1, 19), 125, 126, D(2026, 1, 19), 91, D(2026, 1, 13)},
      // An equal low later keeps the first one's date.
      {D(2026, 1, 26), 110, 120, D(2026, 1, 20), 85, D(2026, 1, 22)},
  };
  const ChartFigures f = ChartFiguresOf(points);
  EXPECT_FALSE(f.empty);
  EXPECT_DOUBLE_EQ(f.changePercent, 10);
  EXPECT_EQ(f.high.value, 126);
  EXPECT_EQ(f.high.zeit, D(2026, 1, 19));
  EXPECT_EQ(f.low.value, 85);
  EXPECT_EQ(f.low.zeit, D(2026, 1, 9));
  EXPECT_TRUE(ChartFiguresOf(std::vector<ChartPoint>{}).empty);
  // A single point: no change.
  EXPECT_EQ(ChartFiguresOf(std::vector<ChartPoint>{points[2]}).changePercent, 0);
}

TEST(ChartScaleOf, HoldsTheLineAndThePurchasePrice) {
  ChartFigures f;
  f.empty = false;
  f.low = {80, 0};
  f.high = {120, 0};
  const struct {
    double reference, lo, hi;
  } cases[] = {
      {100, 78, 122},  // inside: room of 5% above and below
      {160, 76, 164},  // above: the scale reaches it
      {0, 78, 122},    // no purchase price
  };
  for (const auto& c : cases) {
    const ChartScale s = ChartScaleOf(f, c.reference);
    EXPECT_DOUBLE_EQ(s.lo, c.lo) << c.reference;
    EXPECT_DOUBLE_EQ(s.hi, c.hi) << c.reference;
  }
  // A flat line and no points still give a range to draw in.
  f.low.value = f.high.value = 50;
  EXPECT_LT(ChartScaleOf(f, 50).lo, ChartScaleOf(f, 50).hi);
  EXPECT_LT(ChartScaleOf(ChartFigures{}, 0).lo, ChartScaleOf(ChartFigures{}, 0).hi);
}

// A line from the bottom left to the top right of a 2x1 cell area: the
// first cell's left column low, the last cell's right column high, every
// dot row in between set once.
TEST(PlotLine, JoinsThePointsDotByDot) {
  PlotArea area;
  area.columns = 2;
  area.rows = 1;
  area.from = 0;
  area.to = 3;
  area.scale = {0, 3};
  const std::vector<uint8_t> cells = PlotLine(area, {{0, 0}, {3, 3}});
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], 0x40 | 0x20);  // dots 7 (bottom left) and 6 (right, row 3)
  EXPECT_EQ(cells[1], 0x02 | 0x08);  // dots 2 (left, row 2) and 4 (top right)
  // A point outside the scale stays on the edge.
  EXPECT_EQ(PlotLine(area, {{0, 10}})[0], 0x01);
  EXPECT_EQ(PlotMark(area, 1.5)[1], 0x01 | 0x04);
  EXPECT_EQ(PlotMark(area, 3)[1], 0);  // the end is outside the half-open range
}

TEST(DepotValues, SumsTheOwnedHoldingsAtTheirLastPrices) {
  Portfolio pf;
  pf.AktienAnzahl = 3;
  pf.Aktien[1] = TAktie{};
  pf.Aktien[1].AktieID = 11;
  pf.Aktien[1].Stueck = 10;
  pf.Aktien[1].Faktor = 0.5;
  pf.Aktien[1].KaufKurs = 8;
  pf.Aktien[1].KaufDatum = D(2026, 1, 1);
  pf.Aktien[2] = pf.Aktien[1];
  pf.Aktien[2].AktieID = 12;
  pf.Aktien[2].Faktor = 1;
  pf.Aktien[2].KaufDatum = D(2026, 1, 3);
  pf.Aktien[3] = pf.Aktien[2];
  pf.Aktien[3].AktieID = 13;
  pf.Aktien[3].Beobachten = 1;  // watched: never counted
  const double t1 = D(2025, 12, 31) + 0.7, t2 = D(2026, 1, 2) + 0.7, t3 = D(2026, 1, 3) + 0.7;
  // Day buckets; on 03.01. the holdings were quoted at different seconds.
  const std::vector<HoldingPoint> points = {
      {11, 1, {t1, 9}},  {11, 2, {t2, 10}},       {11, 3, {t3 - 0.1, 10}},
      {12, 2, {t2, 4}},  {12, 3, {t3, 6}},        {13, 3, {t3, 100}},
  };
  const std::vector<DepotPoint> v = DepotValues(pf, points);
  // 31.12.: nothing owned yet; 02.01.: the first at 10; 03.01.: the first
  // still at 10, the second bought that day at 6, at the day's newest quote.
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].zeit, t2);
  EXPECT_DOUBLE_EQ(v[0].wert, 50);
  EXPECT_DOUBLE_EQ(v[0].kaufwert, 40);
  EXPECT_EQ(v[1].zeit, t3);
  EXPECT_DOUBLE_EQ(v[1].wert, 50 + 60);
  EXPECT_DOUBLE_EQ(v[1].kaufwert, 40 + 80);
  // Of 60 gained on the way, 80 were bought: the depot lost 20 of 50 + 80.
  EXPECT_DOUBLE_EQ(DepotChangePercent(v), -20.0 / 130 * 100);
}

TEST(DepotChangePercent, IsThePlainChangeWithoutPurchasesOnTheWay) {
  const struct {
    std::vector<DepotPoint> values;
    double percent;
  } cases[] = {
      {{}, 0},
      {{{1, 100, 80}}, 0},
      {{{1, 100, 80}, {2, 110, 80}}, 10},
      {{{1, 100, 80}, {2, 90, 80}}, -10},
      {{{1, 100, 80}, {2, 300, 280}}, 0},   // 200 bought, worth what it cost
      {{{1, 100, 80}, {2, 330, 280}}, 10},  // 30 gained on 100 + 200
      {{{1, 0, 0}, {2, 0, 0}}, 0},          // nothing worth anything
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(DepotChangePercent(c.values), c.percent);
}

}  // namespace
}  // namespace zintra
