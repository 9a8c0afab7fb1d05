// Time to open the info window and the monthly overview for a depot of 500
// holdings with ten years of daily quotes, next to the same number of
// "select 1" round trips. Needs the private server (MYSQL_UNIX_PORT):
//   scripts/db.sh start .db/bench && MYSQL_UNIX_PORT=$PWD/.db/bench/mysqld.sock build/bench/bench_performance
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "console/headless.h"
#include "console/helpers.h"
#include "core/app.h"
#include "portfolio/load.h"
#include "portfolio/performance.h"
#include "support/test_env.h"

namespace zintra {
namespace {

constexpr int kHoldings = 500;
constexpr int kYears = 10;
constexpr int kRuns = 3;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void Fill(test::TestDatabase& tdb, double lastDay) {
  const double firstDay = lastDay - 365.25 * kYears;
  for (int h = 1; h <= kHoldings; ++h) {
    tdb.Exec("insert into aktie values (0,1,'" + std::to_string(100000 + h) + "','S" +
             std::to_string(h) + "','F','Aktie " + std::to_string(h) +
             "',10,'EUR',1,100,'2000-01-03',5,0.25,0,0,0)");
    std::string sql = "insert into kurs values ";
    bool first = true;
    double price = 20 + h % 50;
    for (double d = firstDay; d <= lastDay; ++d) {
      if (DayOfWeek(d) == 1 || DayOfWeek(d) == 7) continue;
      const double prev = price;
      price = std::max(1.0, price * (1 + ((static_cast<long>(d) * 7 + h) % 11 - 5) / 500.0));
      sql += std::string(first ? "" : ",") + "(0," + std::to_string(h) + "," +
             SqlReal(price * 1.01) + "," + SqlReal(price * 0.99) + "," +
             SqlDateTime(d + EncodeTime(17, 30, 0)) + "," + SqlReal(price) + ",1000," +
             SqlReal(prev) + ",1)";
      first = false;
    }
    tdb.Exec(sql);
  }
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

int Run() {
  test::TestDatabase tdb("bench_performance");
  Console con(MakeHeadlessBackend(80, 25));
  App app(con);
  tdb.Configure(app.cfg);
  tdb.Connect(app.db);
  HeadlessBackend& keys = *AsHeadless(con);

  const double shownDay = EncodeDate(2012, 6, 15);
  auto start = Clock::now();
  Fill(tdb, shownDay);
  app.db.ExecSql("analyze table aktie, kurs");
  app.db.FetchResult();
  std::printf("data: %d holdings, %s quotes, filled in %.1f s\n", kHoldings,
              tdb.Scalar("select count(*) as v from kurs").c_str(), Seconds(start));

  app.pf.ShownDay = shownDay;
  LoadAktien(app, 1);
  const int n = app.pf.AktienAnzahl;

  // The statements the windows send, as the server plans them.
  const long before = app.db.statements();
  keys.PushKeys({CharKey('M'), CharKey(' ')});
  AktienInfo(app, 1);
  const long statements = app.db.statements() - before;
  std::printf("statements: %ld (info %d + overview %d)\n", statements, 4 + 4 * n, 26 * n);

  double best = 1e9, bestInfo = 1e9, floor = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    start = Clock::now();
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
  return best / floor <= 3 ? 0 : 1;
}

}  // namespace
}  // namespace zintra

int main() {
  try {
    return zintra::Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
