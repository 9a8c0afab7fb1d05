// The benchmark of MyZintra: every interactive action on four portfolios
// (nine depots of 500 holdings in all, depot 1 with 56 shown; one depot of
// 500 holdings with consecutive keys; a depot of 500 whose keys take turns
// with another depot's; the same depot of 500 among 10,000 holdings),
// through the local socket, without the secondary indexes, and through a
// delay proxy at 1, 5 and 20 ms round trip time; round trips as the server
// counts them; the set-based statements against the per-holding ones;
// growth, terminal output and peak memory. The databases and the server
// are prepared by bench/run.sh, which also sets the clock.
//   zintra_bench DB_NINE DB_NINE_NOINDEX DB_ONE DB_MIX DB_BIG SERVER_TCP_PORT [RUNS] [BUDGET_SECONDS]
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/dates.h"
#include "bench/backfill_cost.h"
#include "bench/chart_actions.h"
#include "bench/child_runs.h"
#include "bench/delay_proxy.h"
#include "bench/direct_actions.h"
#include "bench/fixture.h"
#include "bench/key_actions.h"
#include "bench/peak_launcher.h"
#include "bench/progress_cost.h"
#include "bench/quote_matching.h"
#include "bench/reference_actions.h"
#include "bench/report.h"
#include "bench/tls_cost.h"
#include "bench/watchdog.h"
#include "console/headless.h"

namespace zintra::bench {

namespace {

// The import's progress and the quote matching compare runs of a few
// milliseconds against each other by a few per cent: more runs steady
// their medians.
constexpr int kShortRunsFactor = 4;

// Actions on the database with the indexes get this budget only as a guard
// against a hang.
constexpr double kGuardBudgetMs = 120000;

// Defaults for the two optional arguments. runs applies to all passes, while budgetMs reaches only
// the pass on the database without indexes; the other passes use kGuardBudgetMs.
struct Settings {
  int runs = 5;
  double budgetMs = 6000;  // per action, on the database without indexes
};

// The figures of one pass over every action, in the order of the table.
struct PassFigures {
  // Passes are joined by position, not by name, so an action needs the same index in every pass of
  // one portfolio.
  std::vector<std::pair<std::string, Samples>> actions;
  KeyRun keys;
  std::vector<std::pair<std::string, long>> memory;
};

// Takes the vector by value because it sorts it. With an even count the upper of the two middle
// values is returned: {40, 10, 30, 20} gives 30. No samples give 0.
uint64_t MedianBytes(std::vector<uint64_t> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Progress(const std::string& pass, const char* what) {
  std::fprintf(stderr, "%s: %s\n", pass.c_str(), what);
}

PassFigures Measure(const std::string& pass, const BenchDb& db, const App& start, int runs,
                    double budgetMs, bool network, bool otherDepotsEmpty) {
  PassFigures f;
  Watchdog dog(db.name);
  Console con(MakeHeadlessBackend(80, 25));
  App admin(con);
  ConnectApp(admin, db);

  Progress(pass, "start ...");
  f.actions.push_back({"start to main screen, quote files",
                       RunStart(db, dog, budgetMs, std::min(runs, 3), QuoteFile::Present)});
  f.actions.push_back({"start to main screen, no quote file",
                       RunStart(db, dog, budgetMs, std::min(runs, 3), QuoteFile::None)});

  Progress(pass, "main screen ...");
  const std::vector<KeyAction> keys = MainScreenActions(runs, otherDepotsEmpty);
  f.keys = RunKeyActions(db, start, keys, dog, budgetMs);
  for (size_t i = 0; i < keys.size(); ++i)
    f.actions.push_back({keys[i].name, f.keys.results[i].samples});

  Progress(pass, "overview, download file, quote import ...");
  std::vector<DirectAction> direct = DirectActions(db);
  for (DirectAction& chart : ChartActions()) direct.push_back(std::move(chart));
  for (const DirectAction& a : direct) {
    Samples s;
    if (!network || !a.socketOnly)
      s = RunDirect(db, start, dog, budgetMs, runs, a.prepare, a.action);
    f.actions.push_back({a.name, s});
  }

  Progress(pass, "programs ...");
  for (const ChildProgram& p : ChildPrograms(db)) {
    ChildResult r = RunChild(db, p, admin.db, dog, budgetMs, runs);
    f.actions.push_back({p.name, r.samples});
    f.memory.push_back({p.name, r.peakKb});
  }
  return f;
}

ReferenceTable MeasureReferences(const std::string& title, const BenchDb& db, const App& start,
                                 int runs) {
  Progress(title, "set-based and per-holding statements ...");
  Watchdog dog(db.name);
  ReferenceTable t{title, {}};
  // Both forms get the same start state, prepare step, run count and budget, so that the
  // statements are the only difference between the two figures.
  for (const ReferencePair& p : ReferencePairs(db))
    t.rows.push_back(
        {p.name, RunDirect(db, start, dog, kGuardBudgetMs, runs, p.prepare, p.setBased),
         RunDirect(db, start, dog, kGuardBudgetMs, runs, p.prepare, p.perHolding), p.targeted});
  return t;
}

long CountQuotes(App& app) {
  app.db.ExecSql("select count(*) as n from kurs");
  app.db.FetchResult();
  return static_cast<long>(app.db.FieldInt("n"));
}

// Quotes are imported with times from 00:00:01 on, one second more per
// file; they must lie in the past.
void WaitPastMidnight() {
  // Dates count in days, so the difference is the fraction of today that has passed, and 86400
  // turns it into seconds.
  const double secondsToday = (Now() - Today()) * 86400;
  if (secondsToday >= 120) return;
  std::fprintf(stderr, "waiting until 00:02 so that the imported quotes lie in the past ...\n");
  // The cast drops the fraction of a second and the added second makes up for it: at 30.4 s past
  // midnight 89.6 becomes 89, the sleep lasts 90 s and ends at 120.4 s.
  std::this_thread::sleep_for(std::chrono::seconds(static_cast<long>(120 - secondsToday) + 1));
}

// The import of a large quote file with its progress shown, against the
// same import shown nowhere: the target is at most 5 % more.
int PrintProgressCost(const ProgressCost& c) {
  // Returns how many of the two shown variants missed the target; Run adds this to the misses of
  // the main report, so it counts towards the exit code.
  std::printf("\nProgress of the quote import (%ld lines of Quotes.USA and 500 quotes, headless console):\n",
              c.lines);
  std::printf("  %-46s %9.1f ms\n", "read and stored, shown nowhere", c.silent.Ms());
  int missed = 0;
  const std::pair<const char*, const Samples*> shown[] = {
      {"key R: the window, drawn ten times a second", &c.window},
      {"start: a line on standard output, ten a second", &c.startLines}};
  for (const auto& [name, samples] : shown) {
    // Extra time in percent of the silent import: 200 ms silent and 208 ms shown give +4.0 and
    // pass, 212 ms give +6.0 and miss. Exactly 5 still passes.
    const double extra = (samples->Ms() / c.silent.Ms() - 1) * 100;
    const bool ok = extra <= 5;
    missed += ok ? 0 : 1;
    std::printf("  %-46s %9.1f ms  %+5.1f %%  (target +5 %%) %s\n", name, samples->Ms(), extra,
                ok ? "ok" : "MISSED");
  }
  return missed;
}

// Key R's reading of a file with a line for every holding against the
// reading alone: the target is at most twice as long.
int PrintQuoteMatching(const QuoteMatching& m) {
  std::printf("\nMatching a quote file (%d lines of Quotes.GER, local):\n", m.lines);
  std::printf("  %-46s %9.1f ms\n", "read alone, every line of one holding", m.alone.Ms());
  const double factor = m.matched.Ms() / m.alone.Ms();
  const bool ok = factor <= 2;
  std::printf("  %-46s %9.1f ms  %5.2fx  (target 2x) %s\n",
              ("matched to " + std::to_string(m.holdings) + " holdings and read").c_str(),
              m.matched.Ms(), factor, ok ? "ok" : "MISSED");
  return ok ? 0 : 1;
}

constexpr const char* kDepotChart = "chart of the depot: opens, D, 5J";

const std::map<std::string, double> kMaxMsAt5 = {{"start to main screen, quote files", 1000},
                                                 {"start to main screen, no quote file", 1000},
                                                 {"depot switch", 100},
                                                 {"day change", 100},
                                                 {"info window", 100},
                                                 {"monthly overview", 200},
                                                 {"chart of a holding: opens", 100},
                                                 {"chart of a holding: opens, max", 100},
                                                 {kDepotChart, 100}};

// One portfolio: its table of every pass, and the references.
struct Shape {
  std::string title;
  ShapeTable table;
  ReferenceTable references;
  // Kept beyond the table because Run still takes the output bytes and the child programs' peak
  // memory from the local pass.
  PassFigures local;
};

// What is measured of one portfolio besides its actions.
struct ShapeRuns {
  const std::string* noIndexName = nullptr;  // the same without secondary indexes
  bool otherDepotsEmpty = false;
  bool references = true;  // the set-based statements against the per-holding ones
  // The depot's chart is held to the chart's target only on the depot of 56:
  // on a depot of 500 its one statement reads every quote of the range.
  bool depotChartTargeted = false;
};

Shape MeasureShape(const std::string& root, const std::string& name, DelayProxy& proxy,
                   const Settings& s, const ShapeRuns& runs) {
  const std::string* noIndexName = runs.noIndexName;
  const bool otherDepotsEmpty = runs.otherDepotsEmpty;
  const BenchDb socket = MakeBenchDb(root, name, Route::Socket);
  const BenchDb network = MakeBenchDb(root, name, Route::Network);
  Console con(MakeHeadlessBackend(80, 25));
  App start(con);
  ConnectApp(start, socket);
  LoadStartState(start);
  const long quotes = CountQuotes(start);
  const std::string title = name + ", depot 1 shown with " + std::to_string(start.pf.AktienAnzahl) +
                            " holdings, " + std::to_string(quotes) + " quotes";

  Shape shape{title, {title, noIndexName != nullptr, {}}, {}, {}};
  shape.local =
      Measure(name + " local", socket, start, s.runs, kGuardBudgetMs, false, otherDepotsEmpty);
  PassFigures noIndex;
  if (noIndexName) {
    const BenchDb without = MakeBenchDb(root, *noIndexName, Route::Socket);
    noIndex = Measure(*noIndexName, without, start, s.runs, s.budgetMs, false, otherDepotsEmpty);
  }
  proxy.SetRttMs(1);
  const PassFigures rtt1 =
      Measure(name + " 1 ms", network, start, s.runs, kGuardBudgetMs, true, otherDepotsEmpty);
  proxy.SetRttMs(5);
  const PassFigures rtt5 =
      Measure(name + " 5 ms", network, start, s.runs, kGuardBudgetMs, true, otherDepotsEmpty);
  proxy.SetRttMs(20);
  const PassFigures rtt20 =
      Measure(name + " 20 ms", network, start, s.runs, kGuardBudgetMs, true, otherDepotsEmpty);

  for (size_t i = 0; i < shape.local.actions.size(); ++i) {
    const auto& [actionName, local] = shape.local.actions[i];
    ActionRow row{actionName,
                  local,
                  noIndexName ? noIndex.actions[i].second : Samples{},
                  rtt1.actions[i].second,
                  rtt5.actions[i].second,
                  rtt20.actions[i].second,
                  0};
    if (auto t = kMaxMsAt5.find(actionName); t != kMaxMsAt5.end()) row.maxMsAt5 = t->second;
    if (actionName == kDepotChart && !runs.depotChartTargeted) row.maxMsAt5 = 0;
    shape.table.rows.push_back(row);
  }
  if (runs.references)
    shape.references =
        MeasureReferences(title + ": the changed statements, local socket", socket, start, s.runs);
  return shape;
}

// The names of the benchmark's databases (bench/run.sh).
struct Databases {
  std::string nine, nineNoIndex, one, mix, big;
};

int Run(const Databases& dbs, int serverPort, const Settings& s) {
  const std::string &nine = dbs.nine, &one = dbs.one;
  setenv("TERM", "xterm-256color", 1);
  WaitPastMidnight();
  // Every TCP connection of this process and of its children goes through
  // the proxy; the library reads the port once, before the first connection.
  DelayProxy proxy(serverPort);
  setenv("MYSQL_TCP_PORT", std::to_string(proxy.port()).c_str(), 1);
  std::string root = (std::filesystem::temp_directory_path() / "zintra-bench-XXXXXX").string();
  if (!mkdtemp(root.data())) throw std::runtime_error("no temporary directory");

  const Shape small =
      MeasureShape(root, nine, proxy, s, {.noIndexName = &dbs.nineNoIndex, .depotChartTargeted = true});
  const Shape large = MeasureShape(root, one, proxy, s, {.otherDepotsEmpty = true});
  const Shape mix = MeasureShape(root, dbs.mix, proxy, s, {});
  const Shape big = MeasureShape(root, dbs.big, proxy, s, {.references = false});
  QuoteMatching matching;
  {
    const BenchDb socket = MakeBenchDb(root, dbs.big, Route::Socket);
    Console con(MakeHeadlessBackend(80, 25));
    App start(con);
    ConnectApp(start, socket);
    LoadStartState(start);
    Progress(dbs.big + " local", "matching a quote file of 10,000 lines ...");
    matching = MeasureQuoteMatching(socket, start, kShortRunsFactor * s.runs);
  }
  ProgressCost progress;
  {
    const BenchDb socket = MakeBenchDb(root, nine, Route::Socket);
    Console con(MakeHeadlessBackend(80, 25));
    App start(con);
    ConnectApp(start, socket);
    LoadStartState(start);
    Watchdog dog(nine);
    Progress(nine + " local", "progress of a large quote import ...");
    progress = MeasureProgressCost(socket, start, dog, kShortRunsFactor * s.runs);
  }

  Report report;
  report.heading = {
      "",
      "MyZintra benchmark, run at " + DateTimeIso(Now()) + " (benchmark day " + DateIso(BenchDay()) +
          "): " + nine + ": 500 holdings in nine depots, depot 1 with 56 of them, every ninth key; " +
          one + ": depot 1 with all 500, consecutive keys; " + dbs.mix +
          ": 1,000 holdings, depot 1 with every second key; " + dbs.big +
          ": 10,000 holdings, depot 1 with every 20th key (about a year of quotes); "
          "terminal 80x25, TERM=xterm-256color.",
      "Each figure is the median run: ms, and trips = statements the server counted (a "
      "connection's set-up and the run lock included), each one round trip. "
      "Network: TCP through a proxy that delays each direction by half the round trip time (RTT).",
      "Without indexes each action has " + std::to_string(static_cast<int>(s.budgetMs / 1000)) +
          " s; \">\" marks an action the budget ended: time, trips and gain are lower bounds.",
  };
  report.shapes = {small.table, large.table, mix.table, big.table};
  report.references = {small.references, large.references, mix.references};
  // Only the depots of 500 are held to the gain.
  for (ReferenceRow& r : report.references[0].rows) r.targeted = false;
  report.growth.base = &report.shapes[2];
  report.growth.grown = &report.shapes[3];
  report.growth.holdingsRatio = 10000.0 / 1000.0;
  report.growth.overAllDepots = {"start to main screen, quote files", "WriteWGetCmd at the end",
                                 "WriteWGetCmd after a purchase", "ReadKurse + StoreKurse, 500 quotes",
                                 "MyZintra run without a terminal"};
  const auto& mk = mix.local.keys;
  const auto& bk = big.local.keys;
  report.growth.bytes = {
      {"bytes: bar move (median)", {MedianBytes(mk.results[0].bytes), MedianBytes(bk.results[0].bytes)}},
      {"bytes: scroll (median)", {MedianBytes(mk.results[1].bytes), MedianBytes(bk.results[1].bytes)}},
      {"bytes: full repaint", {mk.firstScreenBytes, bk.firstScreenBytes}},
      {"bytes: depot switch (median)", {MedianBytes(mk.results[2].bytes), MedianBytes(bk.results[2].bytes)}}};
  const auto& kr = small.local.keys.results;
  report.bytes = {{"bar move (median)", MedianBytes(kr[0].bytes), true},
                  {"scroll (median)", MedianBytes(kr[1].bytes), false},
                  {"full repaint (first screen)", small.local.keys.firstScreenBytes, false},
                  {"depot switch (median)", MedianBytes(kr[2].bytes), false}};
  for (const auto& [name, kb] : small.local.memory)
    report.memory.push_back({name + ", " + nine, kb});
  for (const auto& [name, kb] : large.local.memory)
    report.memory.push_back({name + ", " + one, kb});
  for (const auto& [name, kb] : big.local.memory)
    report.memory.push_back({name + ", " + dbs.big, kb});
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  // The harness holds every database's start state: no program of the system.
  report.memory.push_back({"benchmark process (in-process runs)", self.ru_maxrss, false});
  if (BenchDay() != Today())
    report.notes.push_back("Today is a weekend day: the start shows it and reads no quote files.");
  report.notes.push_back(
      "Exports, sort, bar move and scroll send no statements. Pauses for reading a message (the "
      "1.5 s "
      "\"gespeichert\" box) are skipped. In " +
      one + " only the switch back to depot 1 is measured.");
  report.notes.push_back(
      "Charts: each key draws the chart again with one statement, so the holding's row is two "
      "charts and the depot's three. The depot's chart of 5 years on a depot of 500 has no "
      "target: its statement reads each holding's quotes of the range (about 650,000 index "
      "entries).");
  report.notes.push_back(
      "Child programs: statements as counted by the server (their session set-up included). Rows "
      "of 500 "
      "single statements run on the local socket only.");
  for (int rtt : {1, 5}) {
    proxy.SetRttMs(rtt);
    report.notes.push_back(TlsCostLine(nine, BenchCa(), rtt, s.runs * 4));
  }
  int missed = PrintReport(report);
  missed += PrintProgressCost(progress);
  missed += PrintBackfillCost(root, one, &proxy);
  missed += PrintQuoteMatching(matching);
  std::filesystem::remove_all(root);
  return missed == 0 ? 0 : 3;
}

}  // namespace
}  // namespace zintra::bench

int main(int argc, char** argv) {
  if (const int code = zintra::bench::RunPeakLauncher(argc, argv); code >= 0) return code;
  if (argc < 7) {
    std::fprintf(stderr,
                 "usage: %s DB_NINE DB_NINE_NOINDEX DB_ONE DB_MIX DB_BIG SERVER_TCP_PORT [RUNS] "
                 "[BUDGET_SECONDS]\n",
                 argv[0]);
    return 2;
  }
  zintra::bench::Settings s;
  if (argc > 7) s.runs = std::max(1, std::atoi(argv[7]));
  if (argc > 8) s.budgetMs = std::max(1.0, std::atof(argv[8])) * 1000;
  try {
    return zintra::bench::Run({argv[1], argv[2], argv[3], argv[4], argv[5]}, std::atoi(argv[6]), s);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zintra_bench: %s\n", e.what());
    return 1;
  }
}
