// What every part of the benchmark shares: the two databases that
// bench/run.sh prepared, a program directory per database, connections, the
// state after the start, the quote file and the server's statement count.
#pragma once
#include <string>

#include "app/app.h"
#include "storage/database.h"

namespace zintra::bench {

struct BenchDb {
  std::string name;  // database on the benchmark's server
  std::string dir;   // program directory (MYZINTRA_DIR), ending in "/"
};

// How the programs reach the server: its Unix socket (MYSQL_UNIX_PORT), or
// TCP through the delay proxy (MYSQL_TCP_PORT names the proxy).
enum class Route { Socket, Network };

// A program directory below root with settings that reach database name.
BenchDb MakeBenchDb(const std::string& root, const std::string& name, Route route);

// Points ProgramDir() of this process at db's program directory.
void UseProgramDir(const BenchDb& db);

// The settings of db's directory, and the connection, as the start has them.
void ConnectApp(App& app, const BenchDb& db);
// The authority of the server's TLS certificate (MYZINTRA_BENCH_CA).
std::string BenchCa();

// The state after the start: depots, depot 1 loaded with the quotes of the
// benchmark day (today, or on a weekend the Friday before), sorted.
void LoadStartState(App& app);

// Writes a whole file; a failure ends the benchmark.
void WriteFile(const std::string& path, const std::string& content);

// The last weekday up to today: bench/quote_days.sql fills the history up to it.
double BenchDay();

// Whose keys the lines of a quote file carry.
enum class QuoteKeys { EachHolding, FirstHolding };

// "Quotes.GER" with `lines` quotes, one for each of the first holdings (keys
// 100001.F ...) or all for the first, all at the same time of day; every
// call a second later than the one before, so that each import replaces the
// day's quotes.
void WriteQuoteFile(const BenchDb& db, int lines = 500, QuoteKeys keys = QuoteKeys::EachHolding);
void RemoveQuoteFile(const BenchDb& db);

// The server's count of statements from every client (a child program's
// statements are counted there), this query included.
long ServerQuestions(Database& db);

class Watchdog;

// Round trips as the server counts them: every statement any client sent
// between Start and Count, a connection's set-up and the run lock included,
// without the counter's own reads and the watchdog's kills. Nothing else
// may use the benchmark's server meanwhile. Its own connection goes
// through the socket.
class ServerCounter {
 public:
  ServerCounter(const BenchDb& db, const Watchdog& dog);
  void Start();
  long Count();

 private:
  Database admin_;
  const Watchdog& dog_;
  long start_ = 0, dogStart_ = 0;
};

}  // namespace zintra::bench
