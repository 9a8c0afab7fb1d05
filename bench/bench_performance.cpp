// Time to open the info window and the monthly overview for a depot of 500
// holdings with ten years of daily quotes, next to the same number of
// "select 1" round trips, and what the server read for each statement. The
// database is prepared by bench/run.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "console/headless.h"
#include "console/helpers.h"
#include "core/app.h"
#include "portfolio/load.h"
#include "portfolio/performance.h"

namespace zintra {
namespace {

constexpr int kRuns = 3;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// Handler_read_* counters of the session: how many index entries and rows
// the server touched.
std::map<std::string, long long> HandlerReads(Database& db) {
  std::map<std::string, long long> reads;
  db.ExecSql("show session status like 'Handler_read%'");
  db.FetchResult();
  for (; !db.AtEnd(); db.NextRow())
    reads[db.FieldText("Variable_name").value_or("")] = db.FieldInt("Value");
  return reads;
}

int Run(const std::string& dbName) {
  Console con(MakeHeadlessBackend(80, 25));
  App app(con);
  if (app.db.Connect("localhost", "root", "", dbName) != Database::OpenResult::Ok)
    throw std::runtime_error("cannot open database " + dbName);
  HeadlessBackend& keys = *AsHeadless(con);
  app.pf.ShownDay = Today();
  LoadAktien(app, 1);
  const int n = app.pf.AktienAnzahl;
  std::printf("depot 1: %d holdings\n", n);

  // A first run warms the server up and counts the statements.
  const long before = app.db.statements();
  keys.PushKeys({CharKey('M'), CharKey(' ')});
  AktienInfo(app, 1);
  const long statements = app.db.statements() - before;
  std::printf("statements: %ld (info %d + overview %d)\n", statements, 4 + 4 * n, 26 * n);

  double best = 1e9, bestInfo = 1e9, floor = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    auto start = Clock::now();
    keys.PushKey(CharKey(keys::kEsc));
    AktienInfo(app, 1);
    bestInfo = std::min(bestInfo, Seconds(start));

    start = Clock::now();
    keys.PushKeys({CharKey('M'), CharKey(' ')});
    AktienInfo(app, 1);
    best = std::min(best, Seconds(start));

    start = Clock::now();
    for (long k = 0; k < statements; ++k) {
      app.db.ExecSql("select 1");
      app.db.FetchResult();
    }
    floor = std::min(floor, Seconds(start));
  }
  std::printf("info window alone:          %8.3f s (%d statements)\n", bestInfo, 4 + 4 * n);
  std::printf("info window + overview:     %8.3f s\n", best);
  std::printf("same number of select 1:    %8.3f s\n", floor);
  std::printf("ratio:                      %8.2f (target: at most 3)\n", best / floor);

  // Rows and index entries touched per statement: a statement that uses its
  // index reads one key and at most a neighbour, never a scan.
  const auto empty0 = HandlerReads(app.db);
  const auto empty1 = HandlerReads(app.db);
  keys.PushKeys({CharKey('M'), CharKey(' ')});
  AktienInfo(app, 1);
  const auto after = HandlerReads(app.db);
  std::printf("server reads per statement:\n");
  for (const auto& [name, value] : after) {
    const long long own = (empty1.at(name) - empty0.at(name));
    std::printf("  %-24s %8.2f\n", name.c_str(),
                static_cast<double>(value - empty1.at(name) - own) / statements);
  }
  return 0;
}

}  // namespace
}  // namespace zintra

int main(int argc, char** argv) {
  try {
    return zintra::Run(argc > 1 ? argv[1] : "bench");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
