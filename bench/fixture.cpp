/*
 * Sets up what the measurements run on: a program directory with its settings file, a connected
 * App with the start state, quote files and a statement counter. MakeBenchDb has to come first,
 * since ConnectApp reads the settings it wrote, and LoadStartState needs the connection. The
 * chosen directory is an environment variable and the quote time a running number, so both are
 * shared by the whole process.
 */
#include "bench/fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/config.h"
#include "app/open_database.h"
#include "bench/watchdog.h"
#include "base/dates.h"
#include "storage/depot_table.h"
#include "storage/load.h"
#include "storage/load_sorted.h"
#include "ui/depot_window.h"

namespace zintra::bench {

// One check is enough: a failed open or write leaves the stream in a failed state, which still
// shows after the flush.
void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

namespace {

// Seconds after midnight of the next imported quote.
int nextQuoteSecond = 1;

std::string TwoDigits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

}  // namespace

std::string BenchCa() {
  const char* ca = std::getenv("MYZINTRA_BENCH_CA");
  if (!ca) throw std::runtime_error("MYZINTRA_BENCH_CA names no authority (bench/run.sh sets it)");
  return ca;
}

BenchDb MakeBenchDb(const std::string& root, const std::string& name, Route route) {
  const bool socket = route == Route::Socket;
  BenchDb db{name, root + "/" + name + (socket ? "" : "_tcp") + "/"};
  std::filesystem::create_directories(db.dir);
  WriteFile(db.dir + "MyZintra.Cfg", std::string("MYHOST ") + (socket ? "localhost" : "127.0.0.1") +
                                         "\r\nMYUSER root\r\nMYPASSWORD\r\nMYDB " + name +
                                         "\r\nSORTIEREN 1\r\n" +
                                         (socket ? "" : "MYTLSCA " + BenchCa() + "\r\n"));
  return db;
}

void UseProgramDir(const BenchDb& db) { setenv("MYZINTRA_DIR", db.dir.c_str(), 1); }

void ConnectApp(App& app, const BenchDb& db) {
  UseProgramDir(db);
  ReadConfigFile(app.cfg, app.con);
  if (app.db.Connect(AccountOf(app.cfg)) != Database::OpenResult::Ok)
    throw std::runtime_error("cannot open database " + db.name);
}

void LoadStartState(App& app) {
  LoadDepots(app.db, app.pf);
  app.pf.ShownDay = BenchDay();
  LoadSorted(app.db, app.pf, 1, app.cfg.SORTIEREN);
}

// A Sunday (1) takes two steps back, over Saturday (7) to Friday (6).
double BenchDay() {
  double day = Today();
  while (DayOfWeek(day) == 1 || DayOfWeek(day) == 7) day -= 1;
  return day;
}

void WriteQuoteFile(const BenchDb& db, int lines, QuoteKeys keys) {
  // The 3725th file, for example, carries the time 01:02:05.
  const int s = nextQuoteSecond++;
  const std::string time = TwoDigits(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
  std::string out;
  for (int n = 1; n <= lines; ++n) {
    // For n = 45 the price is 25,45, between the 24,50 and 26,50 written after the time.
    const std::string price = std::to_string(20 + n % 40) + "," + TwoDigits(n % 100);
    const int holding = keys == QuoteKeys::EachHolding ? n : 1;
    out += "\"" + std::to_string(100000 + holding) + ".F\";" + price + ";\"" + time + "\";+0,10;" +
           std::to_string(19 + n % 40) + ",50;" + std::to_string(21 + n % 40) + ",50;" + price +
           ";" + std::to_string(1000 + n) + "\r\n";
  }
  WriteFile(db.dir + "Quotes.GER", out);
}

// Removing a file that does not exist is no error, so repeated runs without a quote file work.
void RemoveQuoteFile(const BenchDb& db) { std::filesystem::remove(db.dir + "Quotes.GER"); }

long ServerQuestions(Database& db) {
  db.ExecSql("show global status like 'Questions'");
  db.FetchResult();
  return static_cast<long>(db.FieldInt("Value"));
}

ServerCounter::ServerCounter(const BenchDb& db, const Watchdog& dog) : dog_(dog) {
  if (admin_.Connect("localhost", "root", "", db.name) != Database::OpenResult::Ok)
    throw std::runtime_error("cannot open database " + db.name);
}

void ServerCounter::Start() {
  dogStart_ = dog_.Statements();
  start_ = ServerQuestions(admin_);
}

// If Start read 100, then the program sent 7 statements and the watchdog one, the read here
// returns 109, and 109 - 100 - 1 - 1 gives 7. Call it once per Start: a second call would also
// count the first one's read.
long ServerCounter::Count() {
  // The counter's own read counts itself.
  return ServerQuestions(admin_) - start_ - 1 - (dog_.Statements() - dogStart_);
}

}  // namespace zintra::bench
