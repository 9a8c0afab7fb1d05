// The exports of a depot of 500 holdings: time to build each text, time of
// each export with its file written, and the command-line list export /EL1
// as cron runs it (settings read again, depot loaded with its quotes, sorted,
// listed) against the floor of as many "select 1" round trips. The database
// is prepared by bench/run.sh.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/headless.h"
#include "console/helpers.h"
#include "core/app.h"
#include "core/command_line.h"
#include "core/sorting.h"
#include "export/export_formats.h"
#include "export/exports.h"
#include "portfolio/depots.h"
#include "portfolio/load.h"

namespace zintra {
namespace {

using Clock = std::chrono::steady_clock;
// Both run counts are odd, so MedianMs has a true middle sample: index 10 of 21, index 3 of 7.
constexpr int kRuns = 21;
constexpr int kCommandLineRuns = 7;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Median time of runs calls, in ms; the first call meets cold caches.
double MedianMs(int runs, const std::function<void()>& fn) {
  // runs must be at least 1, since the median is read from v without a check for an empty vector.
  // Sorting puts a slow first call at the end, where it hardly moves the middle value.
  std::vector<double> v;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    fn();
    v.push_back(Ms(Clock::now() - start));
  }
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Returns the total for n round trips, not the time of one. Each result is fetched before the next
// statement is sent, so the statements run strictly one after another.
double SelectOneMs(Database& db, long n) {
  auto start = Clock::now();
  for (long i = 0; i < n; ++i) {
    db.ExecSql("select 1");
    db.FetchResult();
  }
  return Ms(Clock::now() - start);
}

// A program directory of its own, with settings that reach the database.
std::string MakeProgramDir(const std::string& dbName) {
  // mkdtemp replaces the XXXXXX inside the string itself, so the slash may be added only
  // afterwards: the template has to end in the six X.
  std::string dir = (std::filesystem::temp_directory_path() / "bench-exports-XXXXXX").string();
  if (!mkdtemp(dir.data())) throw std::runtime_error("no temporary directory");
  dir += "/";
  // The stream is a temporary that closes at the end of this statement, so the settings are on
  // disk before the variable below points to them.
  std::ofstream(dir + "MyZintra.Cfg") << "MYHOST localhost\r\nMYUSER root\r\nMYDB " << dbName
                                      << "\r\nSORTIEREN 4\r\n";
  // The last argument lets this value replace one inherited from the caller's environment.
  setenv("MYZINTRA_DIR", dir.c_str(), 1);
  return dir;
}

void Connect(App& app, const std::string& dbName) {
  // The same host, user and database go into the settings and into the connection, so that the two
  // agree.
  app.cfg.MYHOST = "localhost";
  app.cfg.MYUSER = "root";
  app.cfg.MYDB = dbName;
  if (app.db.Connect("localhost", "root", "", dbName) != Database::OpenResult::Ok)
    throw std::runtime_error("cannot open database " + dbName);
}

int Run(const std::string& dbName) {
  const std::string dir = MakeProgramDir(dbName);
  Console con(MakeHeadlessBackend(80, 25));
  App app(con);
  Connect(app, dbName);
  LoadDepots(app);
  app.pf.ShownDay = Today();
  app.pf.CurrentDepot = 1;
  // Set directly on this App; the settings file made above says 4 instead.
  app.cfg.SORTIEREN = 1;
  LoadAktien(app, 1);
  SortAktien(app);
  Portfolio& pf = app.pf;
  std::printf("\ndepot of %d holdings\n", pf.AktienAnzahl);

  // Each row pairs building the text alone with the export that writes it. The lambdas hold app
  // and pf by reference, so both must outlive the table.
  const struct {
    const char* name;
    std::function<std::string()> build;
    std::function<void()> write;
  } exports[] = {
      {"text report", [&] { return AsciiReport(pf); }, [&] { ExportASCII(app); }},
      {"HTML page", [&] { return HtmlPage(pf); }, [&] { ExportHTML(app); }},
      {"list", [&] { return ListeText(pf, Now()); }, [&] { ExportListe(app, ""); }},
      {"CSV table", [&] { return CsvTable(pf); }, [&] { ExportCSV(app); }},
      {"SQL script", [&] { return SqlScript(pf, false, Today()); }, [&] { ExportSQL(app, false); }},
      {"SQL discreet", [&] { return SqlScript(pf, true, Today()); }, [&] { ExportSQL(app, true); }},
      {"short list", [&] { return SmsList(pf); }, [&] { ExportSMS(app, ""); }},
  };
  for (const auto& e : exports) {
    // Every run overwrites bytes, so the size printed is that of the last text built.
    size_t bytes = 0;
    const double buildMs = MedianMs(kRuns, [&] { bytes = e.build().size(); });
    const double writeMs = MedianMs(kRuns, e.write);
    std::printf("%-14s %8zu bytes, built in %7.3f ms, written in %7.3f ms\n", e.name, bytes,
                buildMs, writeMs);
  }

  long statements = 0;
  const double commandLineMs = MedianMs(kCommandLineRuns, [&] {
    // A new App for each run, so connecting is part of the measured time. The depot list is copied
    // from the first App, because LoadDepots is not called here.
    App run(con);
    Connect(run, dbName);
    run.pf.Depots = app.pf.Depots;
    run.args = {"/EL1"};
    try {
      ParseCommandLine(run);
    } catch (const ExitProgram& e) {
      // Code 4000 counts as the normal end of the command; any other code stops the benchmark, so
      // that a failed run is not timed as a good one.
      if (e.code != 4000) throw std::runtime_error("/EL1 ended with " + std::to_string(e.code));
    }
    // Read from this run's own connection before it goes away; the last run's count remains and
    // sets the length of the floor.
    statements = run.db.statements();
  });
  if (!std::filesystem::exists(ExportFileName(app, ".Liste")))
    throw std::runtime_error("/EL1 wrote no list");
  // Uses the first App's connection, which is still open. With 30 ms for the command and 10 ms for
  // the floor, the ratio printed is 3.00.
  const double floorMs = SelectOneMs(app.db, statements);
  std::printf("/EL1 %12.1f ms, %5ld statements, floor %8.1f ms, ratio %.2f\n", commandLineMs,
              statements, floorMs, commandLineMs / floorMs);
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace zintra

int main(int argc, char** argv) {
  try {
    // Without an argument the database named bench is used. A failure inside Run arrives here as
    // an exception and becomes exit code 1, which a calling script can test.
    return zintra::Run(argc > 1 ? argv[1] : "bench");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_exports: %s\n", e.what());
    return 1;
  }
}
