// Speed of every export on a full holdings table (500 holdings), of writing
// an export file, and of the command-line list export /EL against the real
// server (needs MYSQL_UNIX_PORT, as the tests do).
#include <benchmark/benchmark.h>

#include <string>

#include "console/headless.h"
#include "console/helpers.h"
#include "core/app.h"
#include "core/command_line.h"
#include "export/export_formats.h"
#include "export/exports.h"
#include "support/test_env.h"

namespace zintra {
namespace {

void FillTable(Portfolio& pf) {
  pf.AktienAnzahl = kMaxAktien;
  for (int i = 1; i <= kMaxAktien; ++i) {
    TAktie& a = pf.Aktien[i];
    a.WKN = std::to_string(500000 + i);
    a.Symbol = i % 10 == 0 ? "" : "S" + std::to_string(i % 400);  // some duplicates
    a.Boerse = "F";
    a.Name = "Holding number " + std::to_string(i) + " of the benchmark depot";
    a.Waehrung = i % 7 == 0 ? "USD" : "EUR";
    a.Faktor = i % 7 == 0 ? 0.96 : 1;
    a.KaufKurs = 10 + i * 0.37;
    a.Stueck = 10 + i;
    a.KaufDatum = EncodeDate(2001, 1 + i % 12, 1 + i % 28);
    a.Gebuehr1 = 9.9;
    a.Gebuehr2 = 0.25;
    a.Beobachten = i % 25 == 0;
    a.AktKurs = 11 + i * 0.41;
    a.Vortag = 11 + i * 0.4;
    a.HandelsVolumen = i * 1013;
    a.TagHoch = a.AktKurs * 1.02;
    a.TagTief = a.AktKurs * 0.98;
    a.AktKursZeit = EncodeDate(2002, 12, 19) + EncodeTime(17, 35, i % 60);
    a.HoechstKurs = a.TagHoch * 1.1;
    a.TiefstKurs = a.TagTief * 0.9;
    a.HoechstKursZeit = a.TiefstKursZeit = EncodeDate(2002, 6, 3);
  }
}

Portfolio& Table() {
  static Portfolio* pf = [] {
    auto* p = new Portfolio;
    FillTable(*p);
    return p;
  }();
  return *pf;
}

template <typename Build>
void RunFormat(benchmark::State& state, Build build) {
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = build(Table());
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_AsciiReport(benchmark::State& s) { RunFormat(s, AsciiReport); }
void BM_HtmlPage(benchmark::State& s) { RunFormat(s, HtmlPage); }
void BM_Liste(benchmark::State& s) {
  RunFormat(s, [](Portfolio& pf) { return ListeText(pf, Now()); });
}
void BM_Csv(benchmark::State& s) { RunFormat(s, CsvTable); }
void BM_SqlScript(benchmark::State& s) {
  RunFormat(s, [](Portfolio& pf) { return SqlScript(pf, false, Today()); });
}
void BM_SqlScriptDiscreet(benchmark::State& s) {
  RunFormat(s, [](Portfolio& pf) { return SqlScript(pf, true, Today()); });
}
void BM_SmsList(benchmark::State& s) { RunFormat(s, SmsList); }

// Building and atomically replacing the list file (with its fsync).
void BM_ListeFile(benchmark::State& state) {
  test::TempProgramDir dir;
  Console con(MakeHeadlessBackend(80, 25));
  App app(con);
  app.pf = Table();
  app.pf.Depots[1] = {1, "Bench"};
  for (auto _ : state)
    if (!ExportListe(app, "")) state.SkipWithError("list not written");
}

// /EL1 as cron runs it: settings read again, 500 holdings with their quote
// history loaded, sorted and listed, session closed.
void BM_CommandLineList(benchmark::State& state) {
  test::TempProgramDir dir;
  test::TestDatabase tdb("bench_exports");
  dir.Write("MyZintra.Cfg", "MYHOST localhost\r\nMYUSER root\r\nMYDB " + tdb.name() +
                                "\r\nSORTIEREN 4\r\n");
  const int days = static_cast<int>(state.range(0));
  for (int i = 1; i <= kMaxAktien; ++i) {
    tdb.Exec("insert into aktie values (" + std::to_string(i) + ",1,'" +
             std::to_string(500000 + i) + "','S" + std::to_string(i) + "','F','Holding " +
             std::to_string(i) + "'," + std::to_string(10 + i % 90) +
             ",'EUR',1,100,'2001-01-02',9.9,0.25,0,0,0)");
  }
  const double today = Today();
  for (int d = 0; d < days; ++d) {
    std::string sql = "insert into kurs values ";
    for (int i = 1; i <= kMaxAktien; ++i) {
      if (i > 1) sql += ",";
      sql += "(0," + std::to_string(i) + ",12,10," + SqlDateTime(today - d + 0.7) + ",11," +
             std::to_string(1000 * i) + ",10.5,1)";
    }
    tdb.Exec(sql);
  }
  Console con(MakeHeadlessBackend(80, 25));
  for (auto _ : state) {
    App app(con);
    tdb.Configure(app.cfg);
    tdb.Connect(app.db);
    app.pf.Depots[1] = {1, "Bench"};
    app.args = {"/EL1"};
    try {
      ParseCommandLine(app);
      state.SkipWithError("no export");
    } catch (const ExitProgram& e) {
      if (e.code != 4000) state.SkipWithError("export failed");
    }
  }
}

BENCHMARK(BM_AsciiReport);
BENCHMARK(BM_HtmlPage);
BENCHMARK(BM_Liste);
BENCHMARK(BM_Csv);
BENCHMARK(BM_SqlScript);
BENCHMARK(BM_SqlScriptDiscreet);
BENCHMARK(BM_SmsList);
BENCHMARK(BM_ListeFile);
BENCHMARK(BM_CommandLineList)->Arg(1)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zintra

BENCHMARK_MAIN();
