/*
 * Checks money and percentage figures of single holdings and whole depots against values worked
 * out by hand. Holdings and their period prices are indexed from 1, so entry 0 of a price list is
 * an empty filler. Where the base of a percentage is 0, the result is 0, or no value for the
 * depot's gain, instead of a division by zero.
 */
#include "portfolio/figures.h"

#include <gtest/gtest.h>

#include "base/dates.h"

namespace zintra {
namespace {

// 10 at 10 EUR plus fees of 5 + 1 % + 2, now at 12 after 11 the day before.
TAktie Bought() {
  TAktie a;
  a.KaufKurs = 10;
  a.Stueck = 100;
  a.Faktor = 1;
  a.Gebuehr1 = 5;
  a.Gebuehr2 = 1;
  a.Gebuehr3 = 2;
  a.AktKurs = 12;
  a.Vortag = 11;
  return a;
}

TEST(Figures, HoldingFigures) {
  TAktie a = Bought();
  // Bought for 1000 + 5 + 10 + 2 = 1017. The fees come off the current 1200 as well, with the 1 %
  // taken of 1200: 1200 - 5 - 12 - 2 = 1181, a gain of 164.
  EXPECT_DOUBLE_EQ(CalcGewinnEur(a), 1181 - 1017);
  EXPECT_NEAR(CalcAenderungVortag(a), 9.0909091, 1e-6);
  EXPECT_DOUBLE_EQ(CalcKursSeitVortag(a), 1);
  EXPECT_DOUBLE_EQ(CalcAktienwert(a), 1200);
  // Despite the name this is the change since the day before, 100 * (12 - 11), not the value on
  // that day.
  EXPECT_DOUBLE_EQ(CalcAktienwertVortag(a), 100);
  a.Faktor = 0.5;  // the shown values stay unconverted, the EUR price not
  EXPECT_DOUBLE_EQ(CalcKursEur(a), 6);
  EXPECT_DOUBLE_EQ(CalcAktienwert(a), 1200);
  a.Vortag = 0;
  EXPECT_EQ(CalcAenderungVortag(a), 0);
}

TEST(Figures, DaysHeldAreCalendarDays) {
  const double day = EncodeDate(2027, 1, 4);
  // The time of day must not count: the first pair is -0.8 days apart and gives 0, the second only
  // 0.02 and gives 1.
  const struct {
    double bought, now;
    int days;
  } cases[] = {
      {day + 0.9, day + 0.1, 0},        // bought today, later in the day
      {day - 1 + 0.99, day + 0.01, 1},  // yesterday late, today early
      {day - 12345, day + 0.5, 12345},
      {day + 3, day, -3},  // a purchase date still ahead
  };
  for (const auto& c : cases) {
    TAktie a;
    a.KaufDatum = c.bought;
    EXPECT_EQ(CalcHalteTage(a, c.now), c.days) << c.bought << " " << c.now;
  }
}

TEST(Figures, QuoteIsOfTheDayWhateverTheTime) {
  const double day = EncodeDate(2027, 1, 4);
  TAktie a;
  a.AktKursZeit = day + 0.99;
  EXPECT_TRUE(QuoteIsOfDay(a, day + 0.01));
  // Only 0.01 days after the quote, but already the next date.
  EXPECT_FALSE(QuoteIsOfDay(a, day + 1));
  EXPECT_FALSE(QuoteIsOfDay(a, day - 0.01));
}

TEST(Figures, HoldingAndDepotChanges) {
  TAktie a;
  a.Stueck = 10;
  a.Faktor = 2;
  const Change up = HoldingChange(a, 50, 55);
  EXPECT_DOUBLE_EQ(up.percent, 10);
  // 5 per share * 10 shares * Faktor 2; the percentage depends on neither shares nor Faktor.
  EXPECT_DOUBLE_EQ(up.money, 100);
  const Change fromNothing = HoldingChange(a, 0, 55);
  EXPECT_EQ(fromNothing.percent, 0);
  EXPECT_DOUBLE_EQ(fromNothing.money, 1100);

  Portfolio pf;
  pf.AktienAnzahl = 2;
  pf.Aktien[1].Stueck = 10;
  pf.Aktien[1].Faktor = 1;
  pf.Aktien[2].Stueck = 5;
  pf.Aktien[2].Faktor = 2;
  pf.Aktien[2].Beobachten = 1;  // the depot's periods count watched holdings too
  // Start: 10 * 10 * 1 + 5 * 20 * 2 = 300. End: 10 * 11 * 1 + 5 * 18 * 2 = 290.
  const std::vector<PeriodPrice> period{{}, {10, 11}, {20, 18}};
  const Change depot = DepotChange(pf, period);  // 300 -> 290
  EXPECT_NEAR(depot.percent, -3.3333333, 1e-6);
  EXPECT_DOUBLE_EQ(depot.money, -10);
  // Results keep the order of the periods, and one without quotes gives 0 for both figures.
  const std::vector<Change> changes = DepotChanges(pf, {period, {{}, {}, {}}});
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_DOUBLE_EQ(changes[0].money, -10);
  EXPECT_EQ(changes[1].percent, 0);
  EXPECT_EQ(changes[1].money, 0);
}

TEST(Figures, AktienInfo) {
  Portfolio pf;
  pf.AktienAnzahl = 1;
  TAktie& a = pf.Aktien[1];
  a.Stueck = 10;
  a.Faktor = 1;
  a.AktKurs = 90;
  a.HoechstKurs = 100;
  a.TiefstKurs = 60;
  // The month comes before the week. From 80 to 90 is 10 / 80 = 12.5 % and 10 * 10 shares = 100;
  // as the only holding it also makes up the depot's figures.
  const AktienInfoFigures f = AktienInfoOf(pf, 1, {{}, {80, 90}}, {{}, {}});
  const struct {
    const char* what;
    Change got;
    double percent, money;
  } cases[] = {
      {"from the highest", f.vonHoechst, -10, -100},
      {"from the lowest", f.vonTiefst, 50, 300},
      {"lowest to highest", f.hochTief, 66.6666667, 400},
      {"holding's month", f.aktieMonat, 12.5, 100},
      {"holding's week without quotes", f.aktieWoche, 0, 0},
      {"depot's month", f.depotMonat, 12.5, 100},
      {"depot's week", f.depotWoche, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.got.percent, c.percent, 1e-6) << c.what;
    EXPECT_DOUBLE_EQ(c.got.money, c.money) << c.what;
  }
}

TEST(Figures, DepotTotalsLeaveWatchedHoldingsOut) {
  Portfolio pf;
  pf.AktienAnzahl = 2;
  for (int i = 1; i <= 2; ++i) {
    TAktie& a = pf.Aktien[i];
    a.KaufKurs = 10;
    a.Stueck = 10;
    a.Faktor = 1;
    a.AktKurs = 12;
    a.Vortag = 11;
  }
  // Both holdings are alike, so counting the watched one would double the sums below.
  pf.Aktien[2].Beobachten = 1;
  const DepotTotals t = DepotTotalsOf(pf);
  EXPECT_DOUBLE_EQ(t.kauf, 100);
  EXPECT_DOUBLE_EQ(t.ist, 120);
  EXPECT_DOUBLE_EQ(t.vortag, 110);
  EXPECT_NEAR(t.aenderungVortag, 9.0909091, 1e-6);
  EXPECT_DOUBLE_EQ(t.seitVortag, 10);
  EXPECT_DOUBLE_EQ(t.gewinn, 20);
  // Ends the test if there is no value, as reading an empty optional is undefined.
  ASSERT_TRUE(t.gewinnProzent.has_value());
  EXPECT_DOUBLE_EQ(*t.gewinnProzent, 20);

  pf.Aktien[1].KaufKurs = 0;  // no cost: no percentage of it
  EXPECT_FALSE(DepotTotalsOf(pf).gewinnProzent.has_value());
}

}  // namespace
}  // namespace zintra
