#include "bench/progress_cost.h"

#include <functional>
#include <string>
#include <utility>

#include "bench/direct_actions.h"
#include "quotes/quote_readers.h"
#include "storage/load.h"
#include "ui/download.h"
#include "ui/main_loop.h"

namespace zintra::bench {

namespace {

// Lines of the US file: symbols no holding has, so that the reading itself
// costs least and the progress shown for every line weighs most.
constexpr long kUsLines = 500000;  // 28 MB, below the 64 MB a quote file may have
constexpr double kGuardMs = 120000;

void WriteLargeUsFile(const BenchDb& db) {
  std::string out;
  for (long n = 1; n <= kUsLines; ++n)
    out += "\"X" + std::to_string(n) + "\",80.10,\"12/19/2002\",\"4:01pm\",-0.5,80,81,79,1000\r\n";
  WriteFile(db.dir + "Quotes.USA", out);
}

}  // namespace

ProgressCost MeasureProgressCost(const BenchDb& db, const App& start, Watchdog& dog, int runs) {
  ProgressCost cost;
  cost.lines = kUsLines;
  auto prepare = [&db](App& app) {
    WriteQuoteFile(db);
    WriteLargeUsFile(db);
    app.pf.ShownDay = BenchDay();
    app.con.BeginScreen();
  };
  const std::pair<Samples*, std::function<void(App&)>> variants[] = {
      {&cost.silent,
       [](App& app) {
         SilentQuoteRead quiet;
         ReadAndStoreQuotes(app, *AllDepots(app.db, app.pf), quiet);
         ReloadDepot(app);
       }},
      {&cost.window, [](App& app) { ImportQuotes(app); }},
      {&cost.startLines,
       [](App& app) {
         ReadQuotesAtStart(app);
         ReloadDepot(app);
       }}};
  // The variants take turns, run by run: a machine that grows slower or
  // faster meanwhile weighs on each alike.
  for (int r = 0; r < runs; ++r)
    for (const auto& [samples, action] : variants) {
      const Samples one = RunDirect(db, start, dog, kGuardMs, 1, prepare, action);
      samples->Add(one.Ms(), one.Statements());
    }
  RemoveQuoteFile(db);
  std::remove((db.dir + "Quotes.USA").c_str());
  return cost;
}

}  // namespace zintra::bench
