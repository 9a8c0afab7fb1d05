/*
 * Times whole program starts and single calls into the program. RunStart plays each start on a
 * pseudo terminal and takes the time from inside the program, in the callback for its first wait
 * for a key. RunDirect repeats a prepare and action pair on one connected App. In both, the
 * statement counter starts first, then the budget, then the clock, and a run that the budget ended
 * is stored as a cut sample and ends the series. DirectActions supplies pairs for RunDirect.
 */
#include "bench/direct_actions.h"

#include <optional>
#include <stdexcept>

#include "app/program.h"
#include "base/program_dir.h"
#include "base/text.h"
#include "bench/pseudo_terminal.h"
#include "console/headless.h"
#include "quotes/download_cmd.h"
#include "quotes/quote_readers.h"
#include "storage/load.h"
#include "storage/quote_import.h"
#include "ui/command_files.h"
#include "ui/info_windows.h"
#include "ui/main_loop.h"

namespace zintra::bench {

Samples RunStart(const BenchDb& db, Watchdog& dog, double budgetMs, int runs, QuoteFile file) {
  Samples samples;
  ServerCounter trips(db, dog);
  for (int r = 0; r < runs; ++r) {
    if (file == QuoteFile::Present)
      WriteQuoteFile(db);
    else
      RemoveQuoteFile(db);
    UseProgramDir(db);
    PseudoTerminal pty(80, 25);
    Clock::time_point start;
    bool reached = false;
    // The main screen waits for its first key: measure, then let the program end.
    auto atMainScreen = [&]() -> std::optional<std::string> {
      // Only the first wait gives a sample. The time is taken before Count, whose own query would
      // otherwise lengthen it.
      if (!reached) {
        const double ms = MsSince(start);
        dog.Disarm();
        samples.Add(ms, trips.Count());
        reached = true;
      }
      return std::nullopt;
    };
    auto owned = std::make_unique<ScriptedTerminal>(pty, ScriptedTerminal::Script{atMainScreen, [] {}});
    // Taken before the move into Console, because the error text below still needs the printed
    // lines.
    const ScriptedTerminal& term = *owned;
    Console con(std::move(owned));
    App run(con);
    trips.Start();
    dog.Arm(budgetMs);
    start = Clock::now();
    const int code = RunMyZintra(run);
    const double ms = MsSince(start);
    dog.Disarm();
    if (!reached && dog.Fired()) {
      samples.Cut(ms, trips.Count());
      break;
    }
    // A fired watchdog excuses only a start that did not reach the main screen; one that reached
    // it must still end with code 0.
    if (!reached || code != 0) {
      std::string text = "the start ended with " + std::to_string(code) + ":";
      for (const std::string& line : term.printed()) text += "\n" + line;
      throw std::runtime_error(text);
    }
  }
  return samples;
}

Samples RunDirect(const BenchDb& db, const App& start, Watchdog& dog, double budgetMs, int runs,
                  const std::function<void(App&)>& prepare, const std::function<void(App&)>& action) {
  Samples samples;
  Console con(MakeHeadlessBackend(80, 25));
  App app(con);
  ConnectApp(app, db);
  ServerCounter trips(db, dog);
  for (int r = 0; r < runs; ++r) {
    // One App and connection serve the whole series, so without this copy a run would begin with
    // the portfolio the previous one left. Changes in the database do stay.
    app.pf = start.pf;
    prepare(app);
    trips.Start();
    dog.Arm(budgetMs);
    const auto t0 = Clock::now();
    bool cut = false;
    try {
      action(app);
    } catch (const DbError&) {
      // Only a fired watchdog turns a database error into a cut run; any other error goes on to
      // the caller.
      if (!dog.Fired()) throw;
      cut = true;
    }
    const double ms = MsSince(t0);
    dog.Disarm();
    const long n = trips.Count();
    if (cut) {
      samples.Cut(ms, n);
      break;
    }
    samples.Add(ms, n);
  }
  return samples;
}

void PrepareQuoteImport(const BenchDb& db, App& app) {
  WriteQuoteFile(db);
  app.pf.ShownDay = BenchDay();
  LoadAllDepots(app.db, app.pf);
  // Read late on the benchmark day, every quote of the file is one of that day.
  SilentQuoteRead quiet;
  TakenFiles taken;
  if (!ReadKurse(app.cfg, ProgramDir(), app.pf, quiet, taken, BenchDay() + 86399.0 / 86400.0))
    throw std::runtime_error("the quote file was not read");
}

// The actions hold db by reference, so it must outlive the returned list; readAt and the statement
// pointers are copied.
std::vector<DirectAction> DirectActions(const BenchDb& db) {
  auto nothing = [](App&) {};
  // What one indexed statement costs on this server, whatever the program
  // does with it: 500 reads of one row each.
  auto reads = [](std::string (*statement)(int)) {
    return [statement](App& app) {
      // The first reference asks for kursid 2000, 4000 and so on up to 1,000,000, the second for
      // the newest quote of aktieid 1 to 500.
      for (int n = 1; n <= 500; ++n) {
        app.db.ExecSql(statement(n));
        app.db.FetchResult();
      }
    };
  };
  const double readAt = BenchDay() + 86399.0 / 86400.0;
  return {
      {"reference: 500 rows by primary key", nothing,
       reads([](int n) { return "select * from kurs where kursid = " + SqlInt(n * 2000); }), true},
      {"reference: 500 newest quotes", nothing, reads([](int n) {
         return "select * from kurs where aktieid = " + SqlInt(n) +
                " order by aktkurszeit desc limit 1";
       }), true},
      {"monthly overview", nothing, [](App& app) { Monatsuebersicht(app); }},
      // 52 weeks back: the same weekday, far from the newest quote.
      {"day change, a year back (no repaint)", [](App& app) { app.pf.ShownDay = BenchDay() - 364; },
       [](App& app) { ReloadDepot(app); }},
      {"WriteWGetCmd at the end", nothing, [](App& app) { WriteWGetCmd(app, *AllDepots(app.db, app.pf)); }},
      {"WriteWGetCmd after a purchase", nothing, [](App& app) { RewriteWGetCmd(app); }},
      {"ReadKurse + StoreKurse, 500 quotes",
       [&db](App& app) {
         WriteQuoteFile(db);
         app.pf.ShownDay = BenchDay();
         LoadAllDepots(app.db, app.pf);
       },
       [readAt](App& app) {
         SilentQuoteRead quiet;
         TakenFiles taken;
         // A failed read throws, so that an import of nothing is not timed as a fast one.
         if (!ReadKurse(app.cfg, ProgramDir(), app.pf, quiet, taken, readAt))
           throw std::runtime_error("the quote file was not read");
         StoreKurse(app.db, app.pf);
       }},
  };
}

}  // namespace zintra::bench
