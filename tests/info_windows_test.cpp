/*
 * Checks the performance figures of the info window and the monthly overview it opens, together
 * with the period prices behind them. Tests store holdings and quotes, set the shown day, queue
 * the closing key and call the window, then read the text and colours captured at each key wait.
 * Figures depend on the shown day as well as on the quotes, so both have to be set before the
 * call. Statement counts taken around a call keep the database work fixed, and a long run of daily
 * quotes compares the periods with the server's own calendar.
 */
#include "ui/info_windows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "portfolio/sql_text.h"
#include "support/holding_fixture.h"
#include "support/main_screen_env.h"
#include "storage/period_prices.h"
#include "support/per_holding.h"
#include "ui/main_loop.h"

namespace zintra {
namespace {

// Percentage and amount as shown when there is nothing to compare, 24 characters wide like every
// figure column here. F1 is the plus-minus sign of the DOS code page. The literals are split
// because the 0 after the escape would otherwise count as one of its digits.
const std::string kZeroLine = "   \xF1" "0.00%      \xF1" "0.00 EUR";

class PerformanceTest : public test::HoldingFixture {
 protected:
  PerformanceTest() : HoldingFixture("performance") {}

  // Returns the position in the list, not the id of the row; the prices of the holding remain at
  // their defaults.
  int Holding(double stueck, double faktor) {
    TAktie a;
    a.DepotID = 1;
    a.Stueck = stueck;
    a.Faktor = faktor;
    return AddStoredHolding(a);
  }
  // Two holdings with quotes from December 2002 to 14 March 2003, shown on that day.
  void MarchDepot() {
    // The two numbers of a quote are the previous day's price and the current one. A period runs
    // from the first price of its earliest quote to the second price of its latest. For holding a,
    // March goes from 50 to 55, which is +10.00% and, with 10 shares, +50 EUR. The factor
    // multiplies the count: holding b goes from 10 to 12 with 4 x 2, which is +16 EUR. The quote
    // of December 2002 must not enter any figure of 2003.
    const int a = Holding(10, 1), b = Holding(4, 2);
    AddQuoteAtPosition(a, "2002-12-30 17:00:00", 30, 39);
    AddQuoteAtPosition(a, "2003-01-02 17:00:00", 40, 41);
    AddQuoteAtPosition(a, "2003-01-31 17:00:00", 44, 45);
    AddQuoteAtPosition(a, "2003-02-03 17:00:00", 45, 46);
    AddQuoteAtPosition(a, "2003-02-28 17:00:00", 48, 50);
    AddQuoteAtPosition(a, "2003-03-03 10:00:00", 50, 51);
    AddQuoteAtPosition(a, "2003-03-10 17:00:00", 52, 53);
    AddQuoteAtPosition(a, "2003-03-14 17:00:00", 54, 55);
    AddQuoteAtPosition(b, "2003-03-03 17:00:00", 10, 11);
    AddQuoteAtPosition(b, "2003-03-14 17:00:00", 11, 12);
    app.pf.ShownDay = EncodeDate(2003, 3, 14);
    TAktie& first = app.pf.Aktien[a];
    first.AktKurs = 55;
    first.HoechstKurs = 60;
    first.TiefstKurs = 40;
  }
  // Window text at inside position (x, y) of the screen at key wait n: the
  // info window's inside starts at (14, 6), the overview's at (14, 5).
  std::string Info(size_t n, int x, int y, int length) {
    return Text(n, 13 + x, 5 + y, length);
  }
  std::string Overview(size_t n, int x, int y, int length) {
    return Text(n, 13 + x, 4 + y, length);
  }
};

TEST_F(PerformanceTest, InfoWindowFigures) {
  MarchDepot();
  script().PushKey(CharKey(keys::kEsc));
  // The database counts every statement it runs, so only the difference around the call says what
  // the window costs.
  const long before = app.db.statements();
  AktienInfo(app, 1);
  // two statements, whatever the number of holdings: the period prices, the quote's source
  EXPECT_EQ(app.db.statements() - before, 2);
  EXPECT_EQ(con.OpenWindows(), 0);
  ASSERT_EQ(Count(), 1u);

  // Worked from the quotes: the price of 55 against the high of 60 is -5, or -8.33%, times 10
  // shares -50 EUR. The week of 10 March runs from 52 to 55, so +5.77%. For the depot the start
  // values are added up first: 500 + 80 grows by 50 + 16 in the month, and 66 / 580 is 11.38%, not
  // the average of the holdings' percentages.
  struct Row {
    int row;
    const char* label;
    const char* figures;
  } rows[] = {
      {1, "Abweichung von H\x94" "chstkurs:", "   -8.33%     -50.00 EUR"},
      {2, "Abweichung von Tiefstkurs:", "  +37.50%    +150.00 EUR"},
      {3, "Differenz Hoch-Tiefstkurs:", "  +50.00%    +200.00 EUR"},
      {5, "Aktie-Monats-Performance :", "  +10.00%     +50.00 EUR"},
      {6, "Aktie-Wochen-Performance :", "   +5.77%     +30.00 EUR"},
      {8, "Depot-Monats-Performance :", "  +11.38%     +66.00 EUR"},
      {9, "Depot-Wochen-Performance :", "   +6.25%     +38.00 EUR"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Info(0, 2, r.row, 52), std::string(r.label) + "  " + r.figures) << r.row;
    // The label begins at inside column 2 and the figures at column 30; each part has its own
    // colour.
    EXPECT_EQ(Attr(0, 13 + 2, 5 + r.row), app.cfg.COLORKAUFENHI) << r.row;
    EXPECT_EQ(Attr(0, 13 + 30, 5 + r.row), app.cfg.COLORKAUFEN) << r.row;
  }
  const std::string help = "M Monats\x81" "bersicht, Esc zur\x81" "ck";
  // One character more than the text is read, so that anything left standing right behind it would
  // show.
  EXPECT_EQ(Info(0, 2, 11, static_cast<int>(help.size()) + 1), help + " ");
  EXPECT_EQ(Attr(0, 13 + 2, 5 + 11), app.cfg.COLORKAUFENHI);
  EXPECT_EQ(Attr(0, 13 + 3, 5 + 11), app.cfg.COLORKAUFEN);
}

TEST_F(PerformanceTest, HoldingWithoutLowShowsZeroPercent) {
  MarchDepot();
  // The low is the divisor of both percentages, so with 0 they show zero. The amounts are still
  // worked out: 55 x 10 and 60 x 10.
  app.pf.Aktien[1].TiefstKurs = 0;
  script().PushKey(CharKey(keys::kEsc));
  AktienInfo(app, 1);
  ASSERT_EQ(Count(), 1u);
  EXPECT_EQ(Info(0, 30, 2, 24), "   \xF1" "0.00%    +550.00 EUR");
  EXPECT_EQ(Info(0, 30, 3, 24), "   \xF1" "0.00%    +600.00 EUR");
}

TEST_F(PerformanceTest, KeyMOpensTheMonthlyOverview) {
  MarchDepot();
  // The second key closes the overview, and the info window must then close without asking for
  // another; hence two key waits in all.
  script().PushKeys({CharKey('m'), CharKey(' ')});
  const long before = app.db.statements();
  AktienInfo(app, 1);
  EXPECT_EQ(app.db.statements() - before, 2 + 1);  // the info window's two, the overview's one
  EXPECT_EQ(con.OpenWindows(), 0);
  ASSERT_EQ(Count(), 2u);

  EXPECT_NE(Text(1, 1, 4, 80).find("[Monats\x81" "bersicht 2003]"), std::string::npos);
  const std::pair<int, std::string> months[] = {
      {1, "Januar      +12.50%     +50.00 EUR"},
      {2, "Februar     +11.11%     +50.00 EUR"},
      {3, "M\x84rz        +11.38%     +66.00 EUR"},
      {13, "Jahresperf  +34.58%    +166.00 EUR"},
  };
  // The row is the number of the month, and row 13 holds the year. Holding b has no quotes before
  // March, so January is holding a alone, from 40 to 45. The year starts at 400 + 80 and gains 150
  // + 16, which gives 34.58%.
  for (const auto& [row, text] : months) EXPECT_EQ(Overview(1, 2, row, 34), text) << row;
  // No quotes exist after March, so these months show their name, padded to 10 characters, and the
  // zero line.
  for (int month = 4; month <= 12; ++month) {
    EXPECT_EQ(Overview(1, 2, month, 10), Cut(std::string(kMonthNames[month]) + "          ", 10));
    EXPECT_EQ(Overview(1, 12, month, 24), kZeroLine) << month;
  }
  EXPECT_EQ(Attr(1, 13 + 2, 4 + 1), app.cfg.COLORKAUFENHI);
  EXPECT_EQ(Attr(1, 13 + 12, 4 + 1), app.cfg.COLORKAUFEN);
  EXPECT_EQ(Overview(1, 2, 15, 27), "Weiter mit beliebiger Taste");
}

TEST_F(PerformanceTest, OtherKeysCloseTheInfoWindowOnly) {
  MarchDepot();
  for (Key key : {CharKey(keys::kEsc), CharKey('x'), ExtKey(keys::kDown)}) {
    script().PushKey(key);
    const long before = app.db.statements();
    AktienInfo(app, 1);
    EXPECT_EQ(app.db.statements() - before, 2);
    EXPECT_EQ(con.OpenWindows(), 0);
  }
  // One wait for each call: no key led to a second window.
  EXPECT_EQ(Count(), 3u);
}

// Days of the first or last ISO week of a year that lie in the other
// calendar year have no week figures.
TEST_F(PerformanceTest, WeekAcrossTheTurnOfTheYearShowsZero) {
  const int a = Holding(10, 1);
  // 1 January 2005 and 1 January 2006 belong to the last ISO week of the year before, 30 December
  // 2003 to week 1 of 2004. The second case also has a quote of 27 December 2006, which lies in
  // week 52 of the shown calendar year: matching week number and year alone would pick it up. The
  // month is unaffected and goes from 50 to 55.
  struct Case {
    double shown;
    std::vector<std::string> quotes;
  } cases[] = {
      {EncodeDate(2005, 1, 1), {"2004-12-27 17:00:00", "2004-12-31 17:00:00", "2005-01-01 12:00:00"}},
      {EncodeDate(2006, 1, 1), {"2005-12-30 17:00:00", "2006-01-01 12:00:00", "2006-12-27 17:00:00"}},
      {EncodeDate(2003, 12, 30), {"2003-12-29 17:00:00", "2003-12-30 12:00:00", "2004-01-02 17:00:00"}},
  };
  for (const Case& c : cases) {
    // Quotes of the previous case would otherwise fall into the periods of this one.
    tdb.Exec("delete from kurs");
    for (const std::string& q : c.quotes) AddQuoteAtPosition(a, q, 50, 55);
    app.pf.ShownDay = c.shown;
    script().PushKey(CharKey(keys::kEsc));
    AktienInfo(app, a);
    const size_t n = Count() - 1;
    EXPECT_EQ(Info(n, 30, 5, 24), "  +10.00%     +50.00 EUR") << DateIso(c.shown);
    EXPECT_EQ(Info(n, 30, 6, 24), kZeroLine) << DateIso(c.shown);
    EXPECT_EQ(Info(n, 30, 9, 24), kZeroLine) << DateIso(c.shown);
  }
}

// The periods, of the set-based statement and of the per-holding reference,
// are those of the server's own calendar functions: month and year of the
// quote time, and week mode 1 within the year where it agrees with the ISO
// week of the shown day.
TEST_F(PerformanceTest, PeriodsMatchTheServersCalendar) {
  const int a = Holding(1, 1);
  const double from = EncodeDate(2003, 12, 20), to = EncodeDate(2006, 1, 10);
  std::string rows;
  // One quote at noon of every day. Its two prices are the day's own number and that number plus a
  // half, so each price tells which day and which column it came from.
  for (double d = from; d <= to; ++d)
    rows += std::string(rows.empty() ? "" : ",") + "(0," + std::to_string(app.pf.Aktien[a].AktieID) +
            ",0,0," + SqlDateTime(d + 0.5) + "," + SqlReal(d + 0.5) + ",0," + SqlReal(d) + ",1)";
  tdb.Exec("insert into kurs values " + rows);
  const std::string id = std::to_string(app.pf.Aktien[a].AktieID);
  auto server = [&](const std::string& where, bool first) {
    const std::string v = tdb.Scalar(std::string("select ") + (first ? "Vortag" : "AktKurs") +
                                     " as v from kurs where aktieid = " + id + where +
                                     (first ? " order by aktkurszeit limit 1"
                                            : " order by aktkurszeit desc limit 1"));
    // An empty result means no quote in the period, which the period prices report as 0.
    return v.empty() ? 0.0 : StrToReal(v).value;
  };

  int zeroWeeks = 0;
  for (double d = from; d <= to; ++d) {
    app.pf.ShownDay = d;
    const std::string day = SqlDate(d);
    // The server's week mode 1 counts within the calendar year: 1 January 2005 is its week 0 but
    // ISO week 53. Where the two differ, the week prices have to be 0.
    const bool sameWeek =
        tdb.Scalar("select week(" + day + ",1) as v") == std::to_string(IsoWeek(d));
    const std::string week = " and year(aktkurszeit) = " + DateIso(d).substr(0, 4) +
                             " and week(date_format(aktkurszeit,'%Y-%m-%d'),1) = " +
                             std::to_string(IsoWeek(d));
    zeroWeeks += !sameWeek;
    // The first index follows the order of the periods given here: 0 week, 1 month, 2 year. The
    // second is the holding's position. The month is asked for with a time of day added, which
    // must not change its result.
    const PeriodPriceTable prices =
        PeriodPrices(app.db, app.pf, {WeekPeriod(d), MonthPeriod(d + 0.7), YearPeriod(d)});
    const TAktie& holding = app.pf.Aktien[a];
    for (bool first : {true, false}) {
      const double expected = sameWeek ? server(week, first) : 0;
      EXPECT_EQ(first ? prices[0][a].first : prices[0][a].last, expected) << DateIso(d);
      EXPECT_EQ(per_holding::WochenPerf(app.db, holding, first, d), expected) << DateIso(d);
    }

    int y, m, dd;
    DecodeDate(d, y, m, dd);
    // Weeks are compared for every day, months and years only on the first of a month and on the
    // starting day, which keeps the number of queries down.
    if (dd != 1 && d != from) continue;
    const std::string month = " and month(aktkurszeit) = " + SqlQuote(DateIso(d).substr(5, 2)) +
                              " and year(aktkurszeit) = " + SqlQuote(DateIso(d).substr(0, 4));
    const std::string year = " and year(aktkurszeit) = " + SqlQuote(DateIso(d).substr(0, 4));
    for (bool first : {true, false}) {
      const PeriodPrice &m1 = prices[1][a], &y1 = prices[2][a];
      EXPECT_EQ(first ? m1.first : m1.last, server(month, first)) << DateIso(d);
      EXPECT_EQ(first ? y1.first : y1.last, server(year, first)) << DateIso(d);
      EXPECT_EQ(per_holding::MonatsPerf(app.db, holding, first, d + 0.7), server(month, first)) << DateIso(d);
      EXPECT_EQ(per_holding::JahresPerf(app.db, holding, first, d), server(year, first)) << DateIso(d);
    }
  }
  // Guards the comparison itself: without days on which the calendars differ, the zero case would
  // go untested.
  EXPECT_EQ(zeroWeeks, 6);  // 29.-31.12.2003, 1.-2.1.2005, 1.1.2006
}

TEST(InfoKey, IOpensTheInfoWindowOfTheSelectedHolding) {
  test::ScreenEnv env{"info_key"};
  env.StoreHolding({.wkn = "1", .name = "Erste", .stueck = 3});
  env.Keys({CharKey('i'), CharKey(keys::kEsc), ExtKey(keys::kAltX)});
  ReloadDepot(env.app);
  // Counted from after the reload, so the loop with one info window has to get by with two
  // statements in total.
  const long before = env.app.db.statements();
  MainLoop(env.app);
  EXPECT_EQ(env.app.db.statements() - before, 2);  // the period prices, the quote's source
  // One screen for each key wait: the list, the info window, and the list again before Alt-X.
  ASSERT_EQ(env.Snapshots(), 3u);
  EXPECT_NE(env.SnapshotRow(1, 5).find("[Aktien-Info]"), std::string::npos);
  EXPECT_EQ(env.con.OpenWindows(), 0);
}

}  // namespace
}  // namespace zintra
