// The benchmark of MyZintra: every interactive action on a large portfolio,
// on a database with the schema's indexes and on one without its secondary
// indexes, against the floor of as many "select 1" round trips; terminal
// output and peak memory. The databases are prepared by bench/run.sh.
//   zintra_bench DB_WITH_INDEXES DB_WITHOUT [RUNS] [BUDGET_SECONDS]
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/dates.h"
#include "bench/child_runs.h"
#include "bench/direct_actions.h"
#include "bench/fixture.h"
#include "bench/key_actions.h"
#include "bench/report.h"
#include "bench/watchdog.h"
#include "console/headless.h"

namespace zintra::bench {

namespace {

// The database with the indexes gets this budget per action only as a
// guard against a hang.
constexpr double kGuardBudgetMs = 120000;

struct Settings {
  int runs = 5;
  double budgetMs = 6000;  // per action, on the database without indexes
};

// The figures of one database, in the order of the table.
struct DbFigures {
  std::vector<std::pair<std::string, Samples>> actions;
  KeyRun keys;
  std::vector<std::pair<std::string, long>> memory;
};

uint64_t MedianBytes(std::vector<uint64_t> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Progress(const BenchDb& db, const char* what) {
  std::fprintf(stderr, "%s: %s\n", db.name.c_str(), what);
}

DbFigures Measure(const BenchDb& db, const App& start, const Settings& s, double budgetMs) {
  DbFigures f;
  Watchdog dog(db.name);
  Console con(MakeHeadlessBackend(80, 25));
  App admin(con);
  ConnectApp(admin, db);

  Progress(db, "start ...");
  f.actions.push_back({"start to main screen, quote files", RunStart(db, dog, budgetMs, 3)});

  Progress(db, "main screen ...");
  const std::vector<KeyAction> keys = MainScreenActions(s.runs);
  f.keys = RunKeyActions(db, start, keys, dog, budgetMs);
  for (size_t i = 0; i < keys.size(); ++i) f.actions.push_back({keys[i].name, f.keys.results[i].samples});

  Progress(db, "overview, download file, quote import ...");
  for (const DirectAction& a : DirectActions(db))
    f.actions.push_back({a.name, RunDirect(db, start, dog, budgetMs, s.runs, a.prepare, a.action)});

  Progress(db, "programs ...");
  for (const ChildProgram& p : ChildPrograms(db)) {
    ChildResult r = RunChild(db, p, admin.db, dog, budgetMs, s.runs);
    f.actions.push_back({p.name, r.samples});
    f.memory.push_back({p.name, r.peakKb});
  }
  return f;
}

long CountQuotes(App& app) {
  app.db.ExecSql("select count(*) as n from kurs");
  app.db.FetchResult();
  return static_cast<long>(app.db.FieldInt("n"));
}

// Quotes are imported with times from 00:00:01 on, one second more per
// file; they must lie in the past.
void WaitPastMidnight() {
  const double secondsToday = (Now() - Today()) * 86400;
  if (secondsToday >= 120) return;
  std::fprintf(stderr, "waiting until 00:02 so that the imported quotes lie in the past ...\n");
  std::this_thread::sleep_for(std::chrono::seconds(static_cast<long>(120 - secondsToday) + 1));
}

int Run(const std::string& withName, const std::string& withoutName, const Settings& s) {
  setenv("TERM", "xterm-256color", 1);
  WaitPastMidnight();
  std::string root = (std::filesystem::temp_directory_path() / "zintra-bench-XXXXXX").string();
  if (!mkdtemp(root.data())) throw std::runtime_error("no temporary directory");
  const BenchDb with = MakeBenchDb(root, withName), without = MakeBenchDb(root, withoutName);

  // The state after the start, loaded once: both databases hold the same rows.
  Console con(MakeHeadlessBackend(80, 25));
  App start(con);
  ConnectApp(start, with);
  LoadStartState(start);
  const long quotes = CountQuotes(start);
  const int depotSize = start.pf.AktienAnzahl;

  const DbFigures w = Measure(with, start, s, kGuardBudgetMs);
  const DbFigures o = Measure(without, start, s, s.budgetMs);

  Report report;
  report.heading = {
      "",
      "MyZintra benchmark: 9 depots, 500 holdings, " + std::to_string(quotes) +
          " quotes (10 years of weekdays); depot 1 shown: " + std::to_string(depotSize) +
          " holdings; terminal 80x25, TERM=xterm-256color.",
      "Each row is the median run (by ratio; by time without statements): ms, stmts (statements "
      "sent), floor (as many \"select 1\" round trips on the same connection), ratio = ms / floor.",
      "Without indexes each action has " + std::to_string(static_cast<int>(s.budgetMs / 1000)) +
          " s; \">\" marks an action the budget ended: time, statements and gain are lower "
          "bounds, \"~\" the ratio of the part that ran.",
  };
  for (size_t i = 0; i < w.actions.size(); ++i)
    report.actions.push_back({w.actions[i].first, w.actions[i].second, o.actions[i].second});
  const auto& kr = w.keys.results;
  report.bytes = {{"bar move (median)", MedianBytes(kr[0].bytes), true},
                  {"scroll (median)", MedianBytes(kr[1].bytes), false},
                  {"full repaint (first screen)", w.keys.firstScreenBytes, false},
                  {"depot switch (median)", MedianBytes(kr[2].bytes), false}};
  for (const auto& [name, kb] : w.memory) report.memory.push_back({name, kb});
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  report.memory.push_back({"benchmark process (in-process runs)", self.ru_maxrss});
  if (BenchDay() != Today())
    report.notes.push_back("Today is a weekend day: the start shows it and reads no quote files.");
  report.notes.push_back(
      "Exports, sort, bar move and scroll send no statements: no floor, target n/a. Pauses "
      "for reading a message (the 1.5 s \"gespeichert\" box) are skipped.");
  report.notes.push_back(
      "Child programs: statements as counted by the server (their session set-up included), "
      "floor on the benchmark's own connection.");
  PrintReport(report);
  std::filesystem::remove_all(root);
  return 0;
}

}  // namespace
}  // namespace zintra::bench

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DB_WITH_INDEXES DB_WITHOUT [RUNS] [BUDGET_SECONDS]\n", argv[0]);
    return 2;
  }
  zintra::bench::Settings s;
  if (argc > 3) s.runs = std::max(1, std::atoi(argv[3]));
  if (argc > 4) s.budgetMs = std::max(1.0, std::atof(argv[4])) * 1000;
  try {
    return zintra::bench::Run(argv[1], argv[2], s);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zintra_bench: %s\n", e.what());
    return 1;
  }
}
