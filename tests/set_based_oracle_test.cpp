// The set-based statements of storage/ against the per-holding statements
// they replace, on random portfolios on the real server: every value they
// produce must be the same.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "console/headless.h"
#include "base/dates.h"
#include "app/app.h"
#include "storage/load.h"
#include "storage/quote_import.h"
#include "storage/depot_quotes.h"
#include "storage/period_prices.h"
#include "support/fake_clock.h"
#include "support/per_holding.h"
#include "support/random_portfolio.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// 500 holdings in depot 1 and 30 in depot 2 (depot 3 is empty), three
// years of quotes over three turns of the year; or, spread, 300 in each of
// depots 1 and 2, their keys taking turns.
test::RandomPortfolioShape LargeShape(test::KeyLayout layout) {
  const bool spread = layout == test::KeyLayout::Spread;
  return {.holdingsPerDepot = spread ? std::vector<int>{300, 300} : std::vector<int>{500, 30},
          .firstDay = EncodeDate(2023, 1, 1),
          .lastDay = EncodeDate(2025, 12, 31),
          .seed = 20021219,
          .layout = layout};
}

// Days to show: the edges of the history, weekends, turns of the year (also
// those whose ISO week belongs to the other year), a leap day, a day after
// the last quote, and random ones.
std::vector<double> ShownDays() {
  std::vector<double> days = {EncodeDate(2023, 1, 1),   EncodeDate(2023, 1, 2),
                              EncodeDate(2024, 2, 29),  EncodeDate(2024, 6, 15),
                              EncodeDate(2024, 6, 16),  EncodeDate(2024, 12, 30),
                              EncodeDate(2025, 1, 1),   EncodeDate(2025, 12, 29),
                              EncodeDate(2025, 12, 31), EncodeDate(2026, 1, 5)};
  std::mt19937 rng(7);
  for (int k = 0; k < 2; ++k)
    days.push_back(EncodeDate(2023, 1, 1) + std::uniform_int_distribution<int>(0, 1094)(rng));
  return days;
}

class SetBasedOracle : public ::testing::Test {
 protected:
  void Fill(test::TestDatabase& db, const test::RandomPortfolioShape& shape) {
    for (const std::string& sql : test::RandomPortfolioSql(shape)) db.Exec(sql);
    // Statistics as a table in use has them (the server renews them on its
    // own after larger changes, but not at once).
    db.Scalar("analyze table aktie, kurs");
  }
  void Use(test::TestDatabase& db, App& a) {
    db.Configure(a.cfg);
    db.Connect(a.db);
  }

  // Any day will do; this one has a weekend and the turn of the year behind it.
  test::FakeClock clock{"2027-01-04 10:00:00"};
  test::TestDatabase tdb{"oracle"};
  Console con{MakeHeadlessBackend(80, 25)};
  App app{con};
};

class SetBasedOracleLayouts : public SetBasedOracle,
                              public ::testing::WithParamInterface<test::KeyLayout> {};

INSTANTIATE_TEST_SUITE_P(Keys, SetBasedOracleLayouts,
                         ::testing::Values(test::KeyLayout::Shuffled, test::KeyLayout::Spread),
                         [](const auto& info) {
                           return info.param == test::KeyLayout::Spread ? "Spread" : "Shuffled";
                         });

std::map<int32_t, const TAktie*> ById(const Portfolio& pf) {
  std::map<int32_t, const TAktie*> m;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) m[pf.Aktien[i].AktieID] = &pf.Aktien[i];
  return m;
}

// Every field, by AktieID. The time of a missing low is the time of the
// load: the two loads ran within `loadSpan` days of each other.
void ExpectSameHoldings(const Portfolio& set, const Portfolio& ref, double loadSpan,
                        const std::string& where) {
  ASSERT_EQ(set.AktienAnzahl, ref.AktienAnzahl) << where;
  EXPECT_EQ(set.MinDate, ref.MinDate) << where;
  for (int i = 1; i <= set.AktienAnzahl; ++i)
    EXPECT_EQ(set.Aktien[i].AktieID, ref.Aktien[i].AktieID) << where;
  const auto expected = ById(ref);
  for (const auto& [id, s] : ById(set)) {
    ASSERT_TRUE(expected.count(id)) << where << " AktieID " << id;
    const TAktie& r = *expected.at(id);
    const std::string at = where + " AktieID " + std::to_string(id);
    EXPECT_EQ(s->DepotID, r.DepotID) << at;
    EXPECT_EQ(s->Name, r.Name) << at;
    EXPECT_EQ(s->Faktor, r.Faktor) << at;
    EXPECT_EQ(s->Stueck, r.Stueck) << at;
    EXPECT_EQ(s->AktKurs, r.AktKurs) << at;
    EXPECT_EQ(s->Vortag, r.Vortag) << at;
    EXPECT_EQ(s->HandelsVolumen, r.HandelsVolumen) << at;
    EXPECT_EQ(s->TagHoch, r.TagHoch) << at;
    EXPECT_EQ(s->TagTief, r.TagTief) << at;
    EXPECT_EQ(s->AktKursZeit, r.AktKursZeit) << at;
    EXPECT_EQ(s->HoechstKurs, r.HoechstKurs) << at;
    EXPECT_EQ(s->HoechstKursZeit, r.HoechstKursZeit) << at;
    EXPECT_EQ(s->TiefstKurs, r.TiefstKurs) << at;
    if (r.TiefstKurs == 0 && r.AktKursZeit != 0)
      EXPECT_NEAR(s->TiefstKursZeit, r.TiefstKursZeit, loadSpan) << at;
    else
      EXPECT_EQ(s->TiefstKursZeit, r.TiefstKursZeit) << at;
  }
}

TEST_P(SetBasedOracleLayouts, DepotLoadOnRandomPortfolios) {
  Fill(tdb, LargeShape(GetParam()));
  Use(tdb, app);
  long quoted = 0, lowless = 0;
  for (double day : ShownDays()) {
    for (int depot : {1, 2, 3}) {
      app.pf.ShownDay = day + 0.4;
      const double before = Now();
      per_holding::LoadAktien(app.db, app.pf, depot);
      const Portfolio ref = app.pf;
      const long statements = app.db.statements();
      LoadAktien(app.db, app.pf, depot);
      EXPECT_EQ(app.db.statements() - statements, 1);
      ExpectSameHoldings(app.pf, ref, Now() - before + 1.0 / 86400,
                         DateIso(day) + " depot " + std::to_string(depot));
      EXPECT_EQ(app.pf.CurrentDepot, depot);
      for (int i = 1; i <= ref.AktienAnzahl; ++i) {
        quoted += ref.Aktien[i].AktKursZeit != 0;
        lowless += ref.Aktien[i].AktKursZeit != 0 && ref.Aktien[i].TiefstKurs == 0;
      }
    }
  }
  // The data reach the cases: quotes on the shown days, and some without a low.
  EXPECT_GT(quoted, 1000);
  EXPECT_GT(lowless, 10);
}

// Days near today take another path to the day's quote than days further
// back: the same holdings, the last 60 days of quotes up to today.
TEST_P(SetBasedOracleLayouts, DepotLoadOfRecentDaysOnRandomPortfolios) {
  test::RandomPortfolioShape shape = LargeShape(GetParam());
  shape.firstDay = Today() - 60;
  shape.lastDay = Today();
  Fill(tdb, shape);
  Use(tdb, app);
  long quoted = 0;
  for (int back : {0, 1, 2, 3, 6, 7, 20, 31, 32, 45}) {
    for (int depot : {1, 2}) {
      app.pf.ShownDay = Today() - back + 0.4;
      const double before = Now();
      per_holding::LoadAktien(app.db, app.pf, depot);
      const Portfolio ref = app.pf;
      LoadAktien(app.db, app.pf, depot);
      ExpectSameHoldings(app.pf, ref, Now() - before + 1.0 / 86400,
                         std::to_string(back) + " days back, depot " + std::to_string(depot));
      for (int i = 1; i <= ref.AktienAnzahl; ++i) quoted += ref.Aktien[i].AktKursZeit != 0;
    }
  }
  EXPECT_GT(quoted, 1000);
}

void ExpectSamePrices(Database& db, const Portfolio& pf, const std::vector<Period>& periods,
                      const std::vector<std::function<double(const TAktie&, bool)>>& oracle,
                      const std::string& where, long& nonZero) {
  const long statements = db.statements();
  const PeriodPriceTable prices = PeriodPrices(db, pf, periods);
  EXPECT_EQ(db.statements() - statements, 1) << where;
  for (size_t p = 0; p < periods.size(); ++p)
    for (int i = 1; i <= pf.AktienAnzahl; ++i)
      for (bool first : {true, false}) {
        const double expected = oracle[p](pf.Aktien[i], first);
        EXPECT_EQ(first ? prices[p][i].first : prices[p][i].last, expected)
            << where << " period " << p << " position " << i << (first ? " first" : " last");
        nonZero += expected != 0;
      }
}

TEST_P(SetBasedOracleLayouts, InfoAndMonthlyOverviewPricesOnRandomPortfolios) {
  Fill(tdb, LargeShape(GetParam()));
  Use(tdb, app);
  long nonZero = 0;
  for (int depot : {1, 2}) {
    LoadAktien(app.db, app.pf, depot);
    for (double day : ShownDays()) {
      ExpectSamePrices(
          app.db, app.pf, {MonthPeriod(day), WeekPeriod(day)},
          {[&](const TAktie& a, bool f) { return per_holding::MonatsPerf(app.db, a, f, day); },
           [&](const TAktie& a, bool f) { return per_holding::WochenPerf(app.db, a, f, day); }},
          "info " + DateIso(day) + " depot " + std::to_string(depot), nonZero);
    }
  }
  // The monthly overview of a year with a turn of the year on each side.
  LoadAktien(app.db, app.pf, 1);
  std::vector<Period> periods;
  std::vector<std::function<double(const TAktie&, bool)>> oracle;
  for (int m = 1; m <= 12; ++m) {
    const double first = EncodeDate(2024, m, 1);
    periods.push_back(MonthPeriod(first));
    oracle.push_back([&app = app, first](const TAktie& a, bool f) {
      return per_holding::MonatsPerf(app.db, a, f, first);
    });
  }
  periods.push_back(YearPeriod(EncodeDate(2024, 1, 1)));
  oracle.push_back([&](const TAktie& a, bool f) {
    return per_holding::JahresPerf(app.db, a, f, EncodeDate(2024, 1, 1));
  });
  ExpectSamePrices(app.db, app.pf, periods, oracle, "overview 2024", nonZero);
  EXPECT_GT(nonZero, 10000);
}

}  // namespace
}  // namespace zintra

namespace zintra {
namespace {

// The rows of kurs in key order, without the keys: the per-holding import
// may leave gaps in the keys (a future row inserted and removed again).
std::vector<std::string> QuoteRows(Database& db) {
  db.ExecSql(
      "select concat_ws(',', AktieID, TagHoch, TagTief, AktKursZeit, AktKurs, HandelsVolumen, "
      "Vortag, Faktor) as r from kurs order by KursID");
  db.FetchResult();
  std::vector<std::string> rows;
  for (; !db.AtEnd(); db.NextRow()) rows.push_back(db.FieldText("r").value_or("NULL"));
  return rows;
}

std::map<int32_t, double> NewestStored(Database& db) {
  db.ExecSql("select AktieID, max(AktKursZeit) as t from kurs group by AktieID");
  db.FetchResult();
  std::map<int32_t, double> newest;
  for (; !db.AtEnd(); db.NextRow())
    newest[static_cast<int32_t>(db.FieldInt("AktieID"))] = db.FieldDateTime("t");
  return newest;
}

// Quotes as the readers leave them, for every case of the import: none read,
// as old as the newest stored one, older, newer on its day, newer on a later
// day, from the future (the last holding's too, when lastInFuture).
void RandomImport(Portfolio& pf, const std::map<int32_t, double>& newest, std::mt19937& rng,
                  bool lastInFuture) {
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    TAktie& a = pf.Aktien[i];
    const auto stored = newest.find(a.AktieID);
    const double s = stored == newest.end() ? Today() - 3 : stored->second;
    const double second = 1.0 / 86400;
    double t = 0;
    switch (between(0, 6)) {
      case 0:
        continue;  // nothing read
      case 1:
        t = s;
        break;
      case 2:
        t = std::floor(s) - between(1, 3) + 0.5;
        break;
      case 3:
        t = std::min(s + between(1, 600) * second, std::floor(s) + 1 - second);
        break;
      case 4:
        t = std::floor(s) + between(1, 2) + between(0, 86399) * second;
        break;
      case 5:
        t = Now() + between(1, 3);
        break;
      case 6:
        t = s + between(1, 100) * second;
        break;
    }
    if (i == pf.AktienAnzahl && lastInFuture) t = Now() + 2;
    a.AktKursZeit = std::round(t * 86400) / 86400;
    a.AktKurs = between(100, 999) / 10.0;
    a.Vortag = a.AktKurs - 0.5;
    a.TagHoch = a.AktKurs + 1;
    a.TagTief = between(0, 3) == 0 ? 0 : a.AktKurs - 1;
    a.HandelsVolumen = between(0, 9999);
    a.Faktor = between(0, 1) ? 1 : 0.95;
  }
}

TEST_F(SetBasedOracle, QuoteImportOnRandomPortfolios) {
  const test::RandomPortfolioShape shape{.holdingsPerDepot = {200, 150, 150},
                                         .firstDay = Today() - 40,
                                         .lastDay = Today() - 2,
                                         .seed = 4711};
  test::TestDatabase refDb{"oracle_ref"};
  Fill(tdb, shape);
  Fill(refDb, shape);
  Use(tdb, app);
  Console refCon{MakeHeadlessBackend(80, 25)};
  App ref{refCon};
  Use(refDb, ref);
  ASSERT_EQ(QuoteRows(app.db), QuoteRows(ref.db));

  std::mt19937 rng(99);
  for (int round = 0; round < 4; ++round) {
    LoadAllDepots(app.db, app.pf);
    // The last round reads the quotes of the round before again: only its
    // quotes from the future are new again.
    if (round < 3) RandomImport(app.pf, NewestStored(app.db), rng, round == 1);
    ref.pf = app.pf;
    const long statements = app.db.statements();
    StoreKurse(app.db, app.pf);
    EXPECT_LE(app.db.statements() - statements, 7) << "round " << round;
    per_holding::StoreKurse(ref.db, ref.pf);
    const std::vector<std::string> set = QuoteRows(app.db), expected = QuoteRows(ref.db);
    ASSERT_EQ(set.size(), expected.size()) << "round " << round;
    for (size_t r = 0; r < set.size(); ++r)
      ASSERT_EQ(set[r], expected[r]) << "round " << round << " row " << r;
  }
}

}  // namespace
}  // namespace zintra

namespace zintra {
namespace {

long HandlerReads(Database& db) {
  db.ExecSql(
      "select sum(variable_value) as n from information_schema.session_status "
      "where variable_name like 'HANDLER\\_READ\\_%'");
  db.FetchResult();
  return static_cast<long>(db.FieldInt("n"));
}

// What the server plans for a statement: on table kurs only index ranges
// and lookups; and the index entries and rows it reads while it runs.
long ExpectIndexRanges(Database& db, const std::string& sql, const std::string& what) {
  db.ExecSql("explain " + sql);
  db.FetchResult();
  int kursAccesses = 0;
  for (; !db.AtEnd(); db.NextRow()) {
    const std::string table = db.FieldText("table").value_or("");
    if (table != "kurs" && table != "k") continue;
    ++kursAccesses;
    const std::string type = db.FieldText("type").value_or("");
    EXPECT_TRUE(type == "range" || type == "ref" || type == "eq_ref")
        << what << ": " << type << " on " << db.FieldText("key").value_or("no key");
  }
  EXPECT_GT(kursAccesses, 0) << what;
  const long before = HandlerReads(db);
  db.ExecSql(sql);
  db.FetchResult();
  const long reads = HandlerReads(db) - before - 1;
  return reads;
}

// The reads of each statement grow with the holdings of the depot, not with
// the table: per holding, the 30 holdings of depot 2 cost about what the 500
// of depot 1 cost (a statement's fixed reads weigh more on the small depot;
// reading the whole table's holdings would make it 17 times as much).
TEST_P(SetBasedOracleLayouts, StatementsReadOnlyTheDepotsIndexRanges) {
  Fill(tdb, LargeShape(GetParam()));
  Use(tdb, app);
  const double day = EncodeDate(2025, 3, 12);
  app.pf.ShownDay = day;
  std::vector<Period> months;
  for (int m = 1; m <= 12; ++m) months.push_back(MonthPeriod(EncodeDate(2025, m, 1)));
  months.push_back(YearPeriod(day));
  std::map<std::string, double> perHolding[2];
  for (int depot : {1, 2}) {
    LoadAktien(app.db, app.pf, depot);
    const std::string tag = "depot " + std::to_string(depot);
    const std::map<std::string, std::string> statements = {
        {"load", DepotWithQuotesSql(depot, day, day)},
        {"load, a year back", DepotWithQuotesSql(depot, day, day + 365)},
        {"info", PeriodPricesSql(app.pf, {MonthPeriod(day), WeekPeriod(day)})},
        {"overview", PeriodPricesSql(app.pf, months)}};
    for (const auto& [name, sql] : statements)
      perHolding[depot - 1][name] =
          static_cast<double>(ExpectIndexRanges(app.db, sql, tag + " " + name)) /
          app.pf.AktienAnzahl;
  }
  for (const auto& [name, reads] : perHolding[1]) EXPECT_LE(reads, 4 * perHolding[0][name]) << name;
}

}  // namespace
}  // namespace zintra
