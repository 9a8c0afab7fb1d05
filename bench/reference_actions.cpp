/*
 * Pairs two ways to the same figures: calls that cover a whole depot, and helpers that work
 * holding by holding. ReferencePairs only builds closures, and nothing touches the database until
 * the benchmark runs prepare and then one of the two forms. The import pair keeps a reference to
 * db, which must therefore outlive the returned list.
 */
#include "bench/reference_actions.h"

#include "bench/direct_actions.h"
#include "base/dates.h"
#include "storage/load.h"
#include "storage/quote_import.h"
#include "storage/period_prices.h"
#include "support/per_holding.h"

namespace zintra::bench {

namespace {

// The info window's figures: the selected holding's own month and week, and
// both for the whole depot.
void InfoPerHolding(App& app) {
  const double day = app.pf.ShownDay;
  // Round 0 stands for the selected holding and uses holding 1; rounds 1 and up cover the depot.
  // 56 holdings make 57 rounds of four calls, 228 in all.
  for (int k = 0; k <= app.pf.AktienAnzahl; ++k) {
    const TAktie& a = app.pf.Aktien[k == 0 ? 1 : k];
    for (bool first : {true, false}) {
      per_holding::MonatsPerf(app.db, a, first, day);
      per_holding::WochenPerf(app.db, a, first, day);
    }
  }
}

std::vector<Period> OverviewPeriods(double day) {
  int y, m, d;
  DecodeDate(day, y, m, d);
  std::vector<Period> periods;
  // Twelve months plus the year below: 13 periods go into a single PeriodPrices call.
  for (int month = 1; month <= 12; ++month) periods.push_back(MonthPeriod(EncodeDate(y, month, 1)));
  periods.push_back(YearPeriod(day));
  return periods;
}

void OverviewPerHolding(App& app) {
  int y, m, d;
  DecodeDate(app.pf.ShownDay, y, m, d);
  // Each holding costs 2 x (12 + 1) = 26 calls, so 56 holdings need 1456.
  for (int k = 1; k <= app.pf.AktienAnzahl; ++k)
    for (bool first : {true, false}) {
      for (int month = 1; month <= 12; ++month)
        per_holding::MonatsPerf(app.db, app.pf.Aktien[k], first, EncodeDate(y, month, 1));
      per_holding::JahresPerf(app.db, app.pf.Aktien[k], first, EncodeDate(y, 1, 1));
    }
}

}  // namespace

std::vector<ReferencePair> ReferencePairs(const BenchDb& db) {
  auto nothing = [](App&) {};
  // 364 days are exactly 52 weeks, so the day shown falls on the same weekday as BenchDay().
  auto yearBack = [](App& app) { app.pf.ShownDay = BenchDay() - 364; };
  return {
      {"depot load (switch, day change)", nothing, [](App& app) { LoadAktien(app.db, app.pf, 1); },
       [](App& app) { per_holding::LoadAktien(app.db, app.pf, 1); }, true},
      {"depot load, a year back", yearBack, [](App& app) { LoadAktien(app.db, app.pf, 1); },
       [](App& app) { per_holding::LoadAktien(app.db, app.pf, 1); }, false},
      {"info window figures", nothing,
       [](App& app) {
         PeriodPrices(app.db, app.pf, {MonthPeriod(app.pf.ShownDay), WeekPeriod(app.pf.ShownDay)});
       },
       InfoPerHolding, true},
      {"monthly overview figures", nothing,
       [](App& app) { PeriodPrices(app.db, app.pf, OverviewPeriods(app.pf.ShownDay)); },
       OverviewPerHolding, true},
      {"StoreKurse, 500 quotes", [&db](App& app) { PrepareQuoteImport(db, app); },
       [](App& app) { StoreKurse(app.db, app.pf); }, [](App& app) { per_holding::StoreKurse(app.db, app.pf); }, true},
  };
}

}  // namespace zintra::bench
