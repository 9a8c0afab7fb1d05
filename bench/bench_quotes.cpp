// Importing a quote file for 500 holdings with ten years of daily history
// each: ReadKurse plus StoreKurse, next to the same number of plain
// "select 1" round trips, the floor any statement-per-step import pays.
//
// Needs a private server: scripts/db.sh start .db/bench, then
// MYSQL_UNIX_PORT=.db/bench/mysqld.sock build/bench/bench_quotes
#include <chrono>
#include <cstdio>
#include <string>

#include "console/headless.h"
#include "console/helpers.h"
#include "core/app.h"
#include "portfolio/load.h"
#include "portfolio/store_quotes.h"
#include "quotes/quote_readers.h"
#include "support/test_env.h"

using namespace zintra;

namespace {

constexpr int kHoldings = 500;
constexpr int kRounds = 5;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

std::string QuoteFile(int minute) {
  char time[8];
  std::snprintf(time, sizeof time, "10:%02d", minute);
  std::string out;
  for (int i = 0; i < kHoldings; ++i)
    out += "\"" + std::to_string(100000 + i) + ".F\";12,50;\"" + time +
           "\";+0,10;12,00;12,90;12,40;1000\r\n";
  return out;
}

}  // namespace

int main() {
  test::TempProgramDir dir;
  test::TestDatabase tdb("bench_quotes");
  Console con(MakeHeadlessBackend(80, 25));
  App app(con);
  tdb.Configure(app.cfg);
  tdb.Connect(app.db);

  std::string values;
  for (int i = 0; i < kHoldings; ++i)
    values += std::string(i ? "," : "") + "(" + std::to_string(i % 9 + 1) + ",'" +
              std::to_string(100000 + i) + "','F','EUR')";
  tdb.Exec("insert into aktie (DepotID, WKN, Boerse, Waehrung) values " + values);
  // Ten years of weekday quotes up to the day before yesterday.
  tdb.Exec("insert into kurs select 0, a.AktieID, 12, 11, "
           "timestamp(curdate() - interval 2 day - interval s.seq day, '17:30:00'), 11.5, 1000, "
           "11.4, 1 from aktie a join seq_0_to_3652 s "
           "where weekday(curdate() - interval 2 day - interval s.seq day) < 5");
  // Statistics and cache as a database that has been in use has them.
  tdb.Scalar("analyze table kurs");
  std::printf("kurs rows: %s\n", tdb.Scalar("select count(*) as v from kurs").c_str());

  // Read at midnight, every line's time lies later in the day, so each quote
  // is one of yesterday: newer than the history, in the past for the server.
  // Each round replaces the day's quote of the round before.
  const double readAt = Today();
  app.pf.ShownDay = readAt;
  while (DayOfWeek(app.pf.ShownDay) == 1 || DayOfWeek(app.pf.ShownDay) == 7) app.pf.ShownDay -= 1;

  double import = 0;
  long statements = 0;
  // Round 0 warms the cache and is not counted.
  for (int round = 0; round <= kRounds; ++round) {
    dir.Write("Quotes.GER", QuoteFile(round));
    LoadAktien(app, 0);
    long before = app.db.statements();
    auto t0 = std::chrono::steady_clock::now();
    if (!ReadKurse(app, readAt)) return 1;
    StoreKurse(app);
    if (round == 0) continue;
    import += Seconds(std::chrono::steady_clock::now() - t0);
    statements += app.db.statements() - before;
  }

  auto t0 = std::chrono::steady_clock::now();
  for (long i = 0; i < statements; ++i) {
    app.db.ExecSql("select 1");
    app.db.FetchResult();
  }
  double floor = Seconds(std::chrono::steady_clock::now() - t0);

  std::printf("ReadKurse+StoreKurse, %d holdings: %.1f ms per import, %ld statements\n", kHoldings,
              import * 1000 / kRounds, statements / kRounds);
  std::printf("the same number of select 1 round trips: %.1f ms per import\n",
              floor * 1000 / kRounds);
  std::printf("ratio: %.2f (target: at most 3)\n", import / floor);
  return 0;
}
