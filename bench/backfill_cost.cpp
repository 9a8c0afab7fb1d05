/*
 * Measures what storing a long price history costs, in time, statements and memory. The parent
 * fills a scratch database and writes one generated chart answer per holding, then hands each
 * measured run to a forked child, which opens its own connection, empties the quote table, parses
 * and stores the answers and sends its figures back through a pipe. Holding and answer file are
 * paired by position in the id order, so both sides must list the holdings alike. The runs share
 * the scratch tables and go one after the other; database and answers are removed at the end.
 */
#include "bench/backfill_cost.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/app.h"
#include "base/dates.h"
#include "bench/delay_proxy.h"
#include "bench/fixture.h"
#include "console/headless.h"
#include "quotes/history_answers.h"
#include "storage/database.h"
#include "storage/history_store.h"
#include "storage/quote_import.h"
#include "support/history_shapes.h"

namespace zintra::bench {

namespace {

constexpr const char* kScratch = "bench_backfill";
constexpr int kYears = 10;
// The one-row-per-statement reference runs this many holdings, scaled up.
constexpr int kReferenceHoldings = 25;
constexpr double kMaxSecondsLocal = 20, kMaxSecondsAt5 = 30;
constexpr long kMaxPeakKb = 50 * 1024;

// Crosses the pipe from child to parent as raw bytes, so it may hold plain values only, no strings
// or pointers.
struct RunFigures {
  double seconds = 0;
  long rows = 0;
  long minStatements = 0, maxStatements = 0;  // per holding
  long peakKb = 0;
  int holdings = 0;
};

// Ten years of weekdays up to yesterday, opening 09:00 in Frankfurt.
std::string ChartAnswer(int seed, double today) {
  std::ostringstream t, c, h, l, v;
  double price = 20 + seed % 300;
  for (double day = today - 365.25 * kYears; day < today; ++day) {
    const int dow = DayOfWeek(day);
    if (dow == 1 || dow == 7) continue;
    // A step of at most 1 % either way, computed from day and seed alone: a remainder of 0 gives
    // -1000 / 100000 = -0.01, one of 2000 gives +0.01. The same holding and day therefore get the
    // same step in each run.
    price *= 1 + ((static_cast<long>(day) * 7919 + seed * 104729) % 2001 - 1000) / 100000.0;
    // Taken before t grows, because all five lists share it: empty for the first day, a comma
    // afterwards. The lists stay equally long, which the answer needs since entries belong
    // together by index.
    const char* sep = t.tellp() > 0 ? "," : "";
    // Day 25569 is 1970-01-01, so day 25570 becomes 86400 + 28800 = 115200, 08:00 UTC; the
    // gmtoffset of 3600 below makes that 09:00 local time.
    t << sep << static_cast<long long>((day - 25569) * 86400 + 8 * 3600);
    c << sep << price;
    h << sep << price * 1.01;
    l << sep << price * 0.99;
    v << sep << 1000 + seed;
  }
  return R"({"chart":{"result":[{"meta":{"gmtoffset":3600},"timestamp":[)" + t.str() +
         R"(],"indicators":{"quote":[{"close":[)" + c.str() + "],\"high\":[" + h.str() + "],\"low\":[" +
         l.str() + "],\"volume\":[" + v.str() + "]}]}}],\"error\":null}}";
}

// A file that cannot be opened yields an empty string, not an exception.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The order matters: the id at index i goes with the answer file i.json, and the parent takes the
// number of files from the same query.
std::vector<int32_t> HoldingIds(Database& db) {
  db.ExecSql("select AktieID from aktie order by AktieID");
  db.FetchResult();
  std::vector<int32_t> ids;
  for (; !db.AtEnd(); db.NextRow()) ids.push_back(static_cast<int32_t>(db.FieldInt("AktieID")));
  return ids;
}

void MakeScratch(Database& db, const std::string& source) {
  // A run that ended early may have left its scratch database behind.
  db.ExecSql(std::string("drop database if exists ") + kScratch);
  db.ExecSql(std::string("create database ") + kScratch);
  // "like" copies columns and indexes but no rows. Only depot and aktie are filled afterwards;
  // kurs stays empty.
  for (const char* table : {"depot", "aktie", "kurs"})
    db.ExecSql(std::string("create table ") + kScratch + "." + table + " like " + source + "." + table);
  db.ExecSql(std::string("insert into ") + kScratch + ".depot select * from " + source + ".depot");
  db.ExecSql(std::string("insert into ") + kScratch + ".aktie select * from " + source + ".aktie");
}

// The rows of one holding, one insert each, in one transaction.
void StoreOnePerStatement(Database& db, int32_t id, const std::vector<HistoryDay>& days) {
  // One transaction for the whole holding keeps a commit per row out of the reference, so the
  // difference measured is that of the statements.
  InTransaction(db, [&] {
    TAktie row;
    row.AktieID = id;
    for (const HistoryDay& d : days) {
      row.AktKursZeit = d.zeit;
      row.AktKurs = d.kurs;
      row.Vortag = d.vortag;
      row.TagHoch = d.hoch;
      row.TagTief = d.tief;
      row.HandelsVolumen = static_cast<int32_t>(d.volumen);
      row.Faktor = d.faktor;
      db.ExecSql("insert into kurs values " + KursRowValues(row));
    }
  });
}

// A field of /proc/self/status in KB ("VmRSS", "VmHWM").
long OwnStatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  // In a line such as "VmHWM:   51200 kB", atol skips the blanks after the colon and stops at the
  // unit, giving 51200. A field that is not found gives 0.
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
  return 0;
}

// In a child process of its own: its peak above what it shared with this
// process when it was forked is the backfill's memory.
RunFigures RunInChild(const BenchDb& db, const std::string& answers, int holdings, bool reference) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // Read before anything is allocated here, as this is the base subtracted from the peak at the
    // end.
    const long sharedKb = OwnStatusKb("VmRSS");
    RunFigures f;
    try {
      Console con(MakeHeadlessBackend(80, 25));
      App app(con);
      // Connected after the fork, so that parent and child never talk over one connection.
      ConnectApp(app, db);
      // The runs use the same scratch database; without this the next one would meet the rows of
      // the one before.
      app.db.ExecSql("truncate table kurs");
      // Once a session, not once a holding: left out of the holdings' count.
      app.db.EnsureOwnTable(Database::OwnTable::kErledigt);
      const std::vector<int32_t> ids = HoldingIds(app.db);
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < holdings && i < static_cast<int>(ids.size()); ++i) {
        std::vector<HistoryBar> bars;
        std::string err;
        if (!ReadHistory(test::ChartShape(), ReadFile(answers + std::to_string(i) + ".json"), 200, &bars, &err))
          throw std::runtime_error(err);
        const std::vector<HistoryDay> days = HistoryDays(bars, {}, Today() - 365.25 * kYears, Today());
        // Taken after parsing, so the count covers storing alone, while the clock also includes
        // reading and parsing the file.
        const long before = app.db.statements();
        if (reference) {
          StoreOnePerStatement(app.db, ids[i], days);
          f.rows += static_cast<long>(days.size());
        } else {
          f.rows += StoreHistory(app.db, ids[i], days);
        }
        const long sent = app.db.statements() - before;
        // The first holding sets the minimum outright, since the initial 0 would otherwise win.
        // Holdings with 4, 6 and 5 statements end as 4..6.
        f.minStatements = f.holdings == 0 ? sent : std::min(f.minStatements, sent);
        f.maxStatements = std::max(f.maxStatements, sent);
        ++f.holdings;
      }
      f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      f.peakKb = OwnStatusKb("VmHWM") - sharedKb;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "backfill run: %s\n", e.what());
      // _exit skips the exit handlers and stdio buffers inherited from the parent; a plain exit
      // could print the parent's pending output twice.
      _exit(1);
    }
    if (write(fds[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) _exit(1);
    _exit(0);
  }
  // With the parent's write end still open, the read below would wait forever for a child that
  // died without writing.
  close(fds[1]);
  RunFigures f;
  const bool got = read(fds[0], &f, sizeof f) == static_cast<ssize_t>(sizeof f);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("backfill run failed");
  return f;
}

int PrintRow(const char* name, const RunFigures& f, double scale, double maxSeconds, bool held) {
  const double seconds = f.seconds * scale;
  // The statement count must be the same for each holding: 4..4 passes, 4..5 is a miss however
  // fast the run was. A row that is not held to targets always passes.
  const bool ok = !held || (seconds <= maxSeconds && f.peakKb <= kMaxPeakKb && f.minStatements == f.maxStatements);
  std::printf("  %-44s %8.1f s %9ld rows  %5ld..%-6ld stmts/holding %7ld KB peak  %s\n", name, seconds,
              static_cast<long>(f.rows * scale), f.minStatements, f.maxStatements, f.peakKb,
              held ? (ok ? "ok" : "MISSED") : "");
  return ok ? 0 : 1;
}

}  // namespace

int PrintBackfillCost(const std::string& root, const std::string& source, DelayProxy* proxy) {
  {
    // This App lives only inside the block, so it is gone before the first fork.
    const BenchDb sourceDb = MakeBenchDb(root, source, Route::Socket);
    Console con(MakeHeadlessBackend(80, 25));
    App admin(con);
    ConnectApp(admin, sourceDb);
    MakeScratch(admin.db, source);
  }
  const BenchDb socket = MakeBenchDb(root, kScratch, Route::Socket);
  const std::string answers = root + "/backfill-answers/";
  std::filesystem::create_directories(answers);
  int holdings = 0;
  {
    Console con(MakeHeadlessBackend(80, 25));
    App app(con);
    ConnectApp(app, socket);
    holdings = static_cast<int>(HoldingIds(app.db).size());
  }
  for (int i = 0; i < holdings; ++i) WriteFile(answers + std::to_string(i) + ".json", ChartAnswer(i, Today()));
  std::fprintf(stderr, "backfill: %d holdings x %d years ...\n", holdings, kYears);

  std::printf("\nBackfill of %d holdings x %d years of daily bars from local answer files (target: %g s on the "
              "local socket, %g s at 5 ms RTT, peak under %ld MB, statements per holding constant):\n",
              holdings, kYears, kMaxSecondsLocal, kMaxSecondsAt5, kMaxPeakKb / 1024);
  int missed = PrintRow("StoreHistory, local socket", RunInChild(socket, answers, holdings, false), 1,
                        kMaxSecondsLocal, true);
  // With 500 holdings the factor is 500 / 25 = 20, so 3 s measured print as 60 s. PrintRow scales
  // time and rows, but not the statements per holding or the peak.
  const double scale = static_cast<double>(holdings) / kReferenceHoldings;
  const std::string refName = "one row per statement, local (" + std::to_string(kReferenceHoldings) +
                              " holdings, scaled)";
  // The result is dropped because the reference has no target to miss.
  PrintRow(refName.c_str(), RunInChild(socket, answers, kReferenceHoldings, true), scale, 0, false);
  if (proxy) {
    proxy->SetRttMs(5);
    const BenchDb network = MakeBenchDb(root, kScratch, Route::Network);
    missed += PrintRow("StoreHistory, 5 ms RTT", RunInChild(network, answers, holdings, false), 1,
                       kMaxSecondsAt5, true);
  }
  {
    Console con(MakeHeadlessBackend(80, 25));
    App admin(con);
    ConnectApp(admin, socket);
    admin.db.ExecSql(std::string("drop database ") + kScratch);
  }
  std::filesystem::remove_all(answers);
  return missed;
}

}  // namespace zintra::bench
