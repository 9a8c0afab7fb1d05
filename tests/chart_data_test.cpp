// The chart's statement on the real server: one row per holding and bucket,
// the bucket's last quote (the newest of its last day, ties by KursID), its
// highest and lowest with their times; rows outside the range or without a
// price left out.
#include <gtest/gtest.h>

#include "base/dates.h"
#include "portfolio/model.h"
#include "storage/chart_data.h"
#include "support/test_env.h"

namespace zintra {
namespace {

class ChartData : public ::testing::Test {
 protected:
  test::TestDatabase tdb{"chart_data"};
  Database db;
  void SetUp() override {
    tdb.Connect(db);
    // KursID, AktieID, TagHoch, TagTief, AktKursZeit, AktKurs, Volumen, Vortag, Faktor
    tdb.Exec(
        "insert into kurs values "
        "(1, 7, 0, 0, '2026-03-30 23:59:00', 99, 0, 0, 1),"    // before the range
        "(2, 7, 12, 9, '2026-03-31 10:00:00', 10, 0, 0, 1),"
        "(3, 7, 13, 8, '2026-03-31 17:30:00', 11, 0, 0, 1),"   // the day's newest
        "(4, 7, 0, 0, '2026-04-01 17:30:00', 14, 0, 0, 1),"    // no high or low stored
        "(5, 7, 0, 0, '2026-04-02 17:30:00', 0, 0, 0, 1),"     // no price
        "(6, 7, 15, 12, '2026-04-03 17:30:00', 13, 0, 0, 1),"  // same second:
        "(7, 7, 15, 12, '2026-04-03 17:30:00', 12.5, 0, 0, 1),"  // the greater KursID
        "(8, 7, 20, 1, '2026-04-06 17:30:00', 18, 0, 0, 1),"   // next week
        "(9, 7, 0, 0, '2026-04-07 00:00:00', 50, 0, 0, 1),"    // the range's end
        "(10, 8, 0, 0, '2026-04-01 12:00:00', 3, 0, 0, 1),"
        "(11, 9, 0, 0, '2026-04-01 12:00:00', 4, 0, 0, 1)");
  }
};

const double kFrom = EncodeDate(2026, 3, 31), kTo = EncodeDate(2026, 4, 7);

double At(int d, int h, int m) { return EncodeDate(2026, d > 6 ? 3 : 4, d) + EncodeTime(h, m, 0); }

TEST_F(ChartData, OneRowPerDay) {
  const std::vector<ChartPoint> p = LoadHoldingChart(db, 7, kFrom, kTo, ChartBucket::Day);
  const std::vector<ChartPoint> expected = {
      {At(31, 17, 30), 11, 13, At(31, 17, 30), 8, At(31, 17, 30)},
      {At(1, 17, 30), 14, 14, At(1, 17, 30), 14, At(1, 17, 30)},
      {At(3, 17, 30), 12.5, 15, At(3, 17, 30), 12, At(3, 17, 30)},
      {At(6, 17, 30), 18, 20, At(6, 17, 30), 1, At(6, 17, 30)},
  };
  ASSERT_EQ(p.size(), expected.size());
  for (size_t k = 0; k < p.size(); ++k) {
    EXPECT_EQ(p[k].zeit, expected[k].zeit) << k;
    EXPECT_EQ(p[k].kurs, expected[k].kurs) << k;
    EXPECT_EQ(p[k].hoch, expected[k].hoch) << k;
    EXPECT_EQ(p[k].hochZeit, expected[k].hochZeit) << k;
    EXPECT_EQ(p[k].tief, expected[k].tief) << k;
    EXPECT_EQ(p[k].tiefZeit, expected[k].tiefZeit) << k;
  }
}

TEST_F(ChartData, OneRowPerWeekWithItsExtremes) {
  const std::vector<ChartPoint> p = LoadHoldingChart(db, 7, kFrom, kTo, ChartBucket::Week);
  ASSERT_EQ(p.size(), 2u);
  // Tuesday to Friday: the last quote Friday's, the high Wednesday's price
  // above Tuesday's stored high, the low Tuesday's.
  EXPECT_EQ(p[0].zeit, At(3, 17, 30));
  EXPECT_EQ(p[0].kurs, 12.5);
  EXPECT_EQ(p[0].hoch, 15);
  EXPECT_EQ(p[0].hochZeit, At(3, 17, 30));
  EXPECT_EQ(p[0].tief, 8);
  EXPECT_EQ(p[0].tiefZeit, At(31, 17, 30));
  EXPECT_EQ(p[1].kurs, 18);
  EXPECT_EQ(LoadHoldingChart(db, 7, kFrom, kTo, ChartBucket::Month).size(), 2u);  // March, April
}

TEST_F(ChartData, TheDepotsHoldingsInOneStatement) {
  Portfolio pf;
  pf.AktienAnzahl = 2;
  pf.Aktien[1].AktieID = 7;
  pf.Aktien[2].AktieID = 9;
  const std::vector<HoldingPoint> p = LoadDepotChart(db, pf, kFrom, kTo, ChartBucket::Month);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].aktieId, 7);
  EXPECT_EQ(p[0].bucket, 202603);
  EXPECT_EQ(p[0].point.kurs, 11);
  EXPECT_EQ(p[1].aktieId, 7);
  EXPECT_EQ(p[1].bucket, 202604);
  EXPECT_EQ(p[1].point.kurs, 18);
  EXPECT_EQ(p[2].aktieId, 9);
  EXPECT_EQ(p[2].bucket, 202604);
  EXPECT_EQ(p[2].point.kurs, 4);
  // Of two quotes of the same second, the greater KursID comes last.
  const std::vector<HoldingPoint> days = LoadDepotChart(db, pf, kFrom, kTo, ChartBucket::Day);
  // 31.03., 01.04., 03.04. twice, 06.04. and the other holding's 01.04.;
  // 02.04. has no price.
  ASSERT_EQ(days.size(), 6u);
  EXPECT_EQ(days[2].point.zeit, At(3, 17, 30));
  EXPECT_EQ(days.back().aktieId, 9);
  EXPECT_EQ(days[days.size() - 3].point.kurs, 12.5);
  EXPECT_EQ(days[days.size() - 2].point.kurs, 18);
  pf.AktienAnzahl = 0;
  EXPECT_TRUE(LoadDepotChart(db, pf, kFrom, kTo, ChartBucket::Day).empty());
}

}  // namespace
}  // namespace zintra
