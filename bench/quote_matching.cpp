/*
 * Times ReadKursYahoo on two files of equal length, first against a portfolio of all depots'
 * holdings, then against one with a single holding, so that the difference is the cost of
 * matching. Both files go to the same path, so each must be written just before its own timing.
 */
#include "bench/quote_matching.h"

#include <memory>

#include "console/headless.h"
#include "portfolio/model.h"
#include "quotes/quote_readers.h"
#include "storage/load.h"

namespace zintra::bench {

namespace {

constexpr int kLines = 10000;

Samples TimeReading(const App& app, Portfolio& pf, const std::string& file, int runs) {
  Samples samples;
  samples.database = false;
  SilentQuoteRead quiet;
  // One second before midnight: 86399 of the day's 86400 seconds, added to the day as a fraction.
  const double readAt = BenchDay() + 86399.0 / 86400.0;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = Clock::now();
    ReadKursYahoo(app.cfg, pf, file, RateTexts{}, quiet, readAt);
    samples.Add(MsSince(t0), 0);
  }
  return samples;
}

}  // namespace

QuoteMatching MeasureQuoteMatching(const BenchDb& db, const App& start, int runs) {
  Console con(MakeHeadlessBackend(80, 25));
  App app(con);
  ConnectApp(app, db);
  app.pf.ShownDay = start.pf.ShownDay;
  const std::unique_ptr<Portfolio> all = AllDepots(app.db, app.pf);
  Portfolio first;
  // Aktien counts from 1, so the last holding sits at AktienAnzahl itself.
  for (int i = 1; i <= all->AktienAnzahl; ++i)
    if (all->Aktien[i].WKN == "100001") first.AddAktie() = all->Aktien[i];
  const std::string file = db.dir + "Quotes.GER";
  QuoteMatching m;
  m.lines = kLines;
  m.holdings = all->AktienAnzahl;
  WriteQuoteFile(db, kLines, QuoteKeys::EachHolding);
  m.matched = TimeReading(app, *all, file, runs);
  WriteQuoteFile(db, kLines, QuoteKeys::FirstHolding);
  m.alone = TimeReading(app, first, file, runs);
  RemoveQuoteFile(db);
  return m;
}

}  // namespace zintra::bench
