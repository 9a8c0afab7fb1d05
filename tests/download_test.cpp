#include "base/child_process.h"
#include "ui/download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/dates.h"
#include "quotes/download_cmd.h"
#include "quotes/download_results.h"
#include "storage/database.h"
#include "storage/load.h"
#include "support/fake_clock.h"
#include "support/main_screen_env.h"
#include "support/quote_env.h"
#include "ui/main_loop.h"

namespace zintra {
namespace {

TEST(DownloadCommand, ComspecOrShell) {
  unsetenv("COMSPEC");
  EXPECT_EQ(DownloadCommand("/p/MyWGet.Cmd"), (std::vector<std::string>{"/bin/sh", "/p/MyWGet.Cmd"}));
  test::TempProgramDir dir;
  std::string standIn = test::WriteWgetStandIn(dir.path());
  setenv("COMSPEC", standIn.c_str(), 1);
  setenv("RECORD", (dir.path() + "rec").c_str(), 1);
  EXPECT_TRUE(RunOnTerminal(DownloadCommand(dir.path() + "My WGet.Cmd")).started);
  unsetenv("COMSPEC");
  unsetenv("RECORD");
  EXPECT_EQ(test::ReadRecordedCalls(dir.path() + "rec"),
            (std::vector<std::vector<std::string>>{{"/C", dir.path() + "My WGet.Cmd"}}));
}

// A generated MyWGet.Cmd run with wget stand-ins: only a whole download
// replaces its file; any other outcome leaves the old file as it was and no
// temporary file behind, and every line reports its outcome.
TEST(DownloadLines, OnlyAWholeDownloadReplacesTheOldFile) {
  struct Case {
    const char* what;
    const char* body;
    bool replaced;
  } cases[] = {
      {"fails without a byte (no network)", "exit 4", false},
      {"writes half a file and fails", "printf 'halb' > \"$out\"; exit 4", false},
      {"succeeds with an empty answer", ": > \"$out\"", false},
      {"succeeds", "printf 'neu' > \"$out\"", true},
  };
  // What the three holdings below lead to: 710000 on F is in Quotes.GER, IBM in Quotes.USA, its
  // dollars need USD.EUR, and 975000 on DFK has a file of its own. Hence the count of 4 further
  // down.
  const std::vector<std::string> files = {"Quotes.GER", "Quotes.USA", "USD.EUR", "975000.DFK"};
  for (const Case& c : cases) {
    test::TempProgramDir dir;
    TConfig cfg;
    // The space in the name makes the script fail unless it quotes the path to wget.
    cfg.WGETPATHOS2 = test::WriteFakeWget(dir.path(), "fake wget", c.body);
    cfg.ZINTRAPFAD = dir.path();
    Portfolio pf;
    test::AppendHolding(pf, "710000", "", "F", "EUR");
    test::AppendHolding(pf, "851399", "IBM", "", "USD");
    test::AppendHolding(pf, "975000", "", "DFK", "EUR");
    for (const std::string& f : files) dir.Write(f, "alt " + f + "\r\n");
    dir.Write("MyWGet.Cmd", BuildWGetCmd(cfg, pf));

    // Tells the script where to report its outcomes, so it must be set before the run.
    setenv(kResultVariable, (dir.path() + "result").c_str(), 1);
    // The script ends with 0 even if all downloads fail; failures show only in the result file.
    EXPECT_EQ(test::RunShell(dir.path() + "MyWGet.Cmd", dir.path()), 0) << c.what;
    unsetenv(kResultVariable);

    for (const std::string& f : files)
      EXPECT_EQ(dir.Read(f), c.replaced ? "neu" : "alt " + f + "\r\n") << c.what << ": " << f;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_NE(e.path().extension(), ".part") << c.what << ": " << e.path() << " left behind";
    DownloadSummary summary = ReadDownloadResults(dir.Read("result"));
    EXPECT_EQ(summary.fetched, c.replaced ? 4 : 0) << c.what;
    EXPECT_EQ(summary.failed, c.replaced ? 0 : 4) << c.what;
    EXPECT_EQ(summary.firstFailed, c.replaced ? "" : "Quotes.GER") << c.what;
  }
}

// The quote program state connected to a fresh database.
struct QuoteImportTest : ::testing::Test {
  // Runs after all members are built: Configure fills in the settings of the test database, then
  // Connect opens the connection the import uses.
  QuoteImportTest() {
    tdb.Configure(app.cfg);
    tdb.Connect(app.db);
  }
  test::TestDatabase tdb{"import_quotes"};
  test::QuoteApp q;
  // Refers into q and therefore has to be declared after it.
  App& app = q.app;
};

// One line for 710000 has to reach both depots that hold it, while 519000 gets no quote. The
// import works through all depots and must then load depot 2 again, sorted: 710000 was inserted
// first, yet 519000 stands at index 1.
TEST_F(QuoteImportTest, EveryDepotGetsItsQuoteAndTheCurrentDepotComesBack) {
  tdb.Exec("insert into aktie (DepotID, WKN, Boerse, Waehrung) values "
           "(1,'710000','F','EUR'), (2,'710000','F','EUR'), (2,'519000','F','EUR')");
  q.dir.Write("Quotes.GER", "\"710000.F\";44,20;\"00:00\";+0,30;43,10;44,50;43,90;1520\r\n");
  app.cfg.SORTIEREN = 1;
  app.pf.ShownDay = EncodeDate(2002, 12, 19);
  app.pf.CurrentDepot = 2;
  ImportQuotes(app);
  EXPECT_EQ(tdb.Scalar("select group_concat(a.DepotID order by a.DepotID) as v from kurs k "
                       "join aktie a using (AktieID) where k.AktKurs = 44.2"),
            "1,2");
  EXPECT_EQ(app.pf.CurrentDepot, 2);
  ASSERT_EQ(app.pf.AktienAnzahl, 2);
  EXPECT_EQ(app.pf.Aktien[1].WKN, "519000");  // depot 2, sorted
}

// Key R: the window's "Zeile n" reaches the terminal while the US file is
// read, not only when the clock next draws.
TEST_F(QuoteImportTest, TheProgressWindowIsShownWhileReading) {
  tdb.Exec("insert into aktie (DepotID, Symbol, Waehrung) values (1,'IBM','USD')");
  q.dir.Write("Quotes.USA", "\"IBM\",80.10,\"12/19/2002\",\"4:01pm\",-0.5,80,81,79,1000\r\n");
  app.pf.ShownDay = EncodeDate(2002, 12, 19);
  q.con.BeginScreen();
  // Taken after BeginScreen, so that drawing the empty screen doesn't count.
  const int before = q.backend().Draws();
  ImportQuotes(app);
  EXPECT_GT(q.backend().Draws(), before);
  std::string shown;
  for (const Cell& c : q.backend().DrawnCells()) shown += static_cast<char>(c.ch);
  EXPECT_NE(shown.find("Zeile 1"), std::string::npos) << shown;
}

// With KURSELOESCHEN a quote file goes only once its quotes are stored: a
// connection lost before the store leaves every file for the next try.
TEST_F(QuoteImportTest, QuoteFilesAreDeletedOnlyOnceTheirQuotesAreStored) {
  tdb.Exec("insert into aktie (DepotID, WKN, Boerse, Waehrung) values "
           "(1,'710000','F','EUR'), (1,'975000','DFK','EUR')");
  app.cfg.KURSELOESCHEN = true;
  auto put = [&] {
    q.dir.Write("Quotes.GER", "\"710000.F\";44,20;\"00:00\";+0,30;43,10;44,50;43,90;1520\r\n");
    std::ifstream page(test::SourceDir() + "/tests/fixtures/quotes/975000.DFK", std::ios::binary);
    q.dir.Write("975000.DFK", std::string(std::istreambuf_iterator<char>(page), {}));
  };
  put();
  // Loaded while the connection is still open, so that the DbError below comes from reading and
  // storing, not from loading the depots.
  auto all = AllDepots(app.db, app.pf);
  app.db.Close(false);
  EXPECT_THROW(ReadAndStoreQuotes(app, *all, q.quiet), DbError);
  EXPECT_TRUE(q.dir.Exists("Quotes.GER"));
  EXPECT_TRUE(q.dir.Exists("975000.DFK"));

  tdb.Connect(app.db);
  ReadAndStoreQuotes(app, *AllDepots(app.db, app.pf), q.quiet);
  // One quote from Quotes.GER and one from the 975000.DFK page; with both stored, the files may
  // go.
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs"), "2");
  EXPECT_FALSE(q.dir.Exists("Quotes.GER"));
  EXPECT_FALSE(q.dir.Exists("975000.DFK"));
}

TEST_F(QuoteImportTest, AQuoteFileOver64MbIsShownAsNotRead) {
  { std::ofstream{q.dir.path() + "Quotes.GER"}; }
  // 65u << 20 is 68,157,440 bytes, one MiB over the limit. resize_file needs an existing file,
  // which is why an empty one is created first.
  std::filesystem::resize_file(q.dir.path() + "Quotes.GER", 65u << 20);  // sparse
  q.con.BeginScreen();
  ImportQuotes(q.app);
  std::string shown;  // the last screen drawn: the status box's pause
  for (const Cell& c : q.backend().DrawnCells()) shown += static_cast<char>(c.ch);
  // Screen cells hold DOS code page bytes: \x94 is ö and \xE1 is ß. The literal is split before
  // "er" because the e would otherwise be read as another hex digit.
  EXPECT_NE(shown.find("Gr\x94\xE1" "er als 64 MB, nicht gelesen: " + q.dir.path() + "Quotes.GER"),
            std::string::npos)
      << shown;
}

// Keys R and C on the main screen.
struct QuoteKeysTest : ::testing::Test {
  test::ScreenEnv env{"quote_keys"};
  App& app = env.app;
  void SetUp() override {
    env.StoreHolding({.wkn = "710000", .symbol = "DCX", .boerse = "F", .name = "Daimler"});
    env.dir.Write("Quotes.GER", "\"710000.F\";44,20;\"00:00\";+0,30;43,10;44,50;43,90;1520\r\n");
  }
  // Alt-X is queued behind the key under test so that MainLoop returns; ReloadDepot first brings
  // the stored holding into app.
  void Run(Key key) {
    env.Keys({key, ExtKey(keys::kAltX)});
    ReloadDepot(app);
    MainLoop(app);
  }
  std::string Stored() { return env.tdb.Scalar("select count(*) as v from kurs where AktKurs = 44.2"); }
};

// Only for today, and only on a weekday.
TEST_F(QuoteKeysTest, RReadsTheFilesForTodayOnly) {
  for (const test::ReadingDay& c : test::kReadingDays) {
    SCOPED_TRACE(c.day);
    // Must live for the whole pass, since Today() and the main loop depend on it. The table is
    // emptied as well, so that a quote from the previous day can't be counted.
    test::FakeClock clock(std::string(c.day) + " 12:00:00");
    env.tdb.Exec("delete from kurs");
    app.pf.ShownDay = Today() - 7;  // a week back: the same weekday, not today
    Run(CharKey('R'));
    EXPECT_EQ(Stored(), "0");

    app.pf.ShownDay = Today();
    Run(CharKey('r'));
    // On days marked as not imported the count stays "0" even for today; otherwise the one holding
    // gets its 44.2, and row 3 shows it.
    EXPECT_EQ(Stored(), c.imported ? "1" : "0");
    EXPECT_EQ(env.Row(3).find("   44.20") != std::string::npos, c.imported) << env.Row(3);
  }
}

// The chart name is made of the symbol in lower case and the exchange: DCX on F gives dcx.F. Row 3
// still shows the holding afterwards.
TEST_F(QuoteKeysTest, CWritesTheChartFile) {
  app.cfg.WGETPATHOS2 = "/usr/bin/wget";
  Run(CharKey('C'));
  EXPECT_NE(env.dir.Read("Charts.Cmd").find("/c/1y/d/dcx.F.gif"), std::string::npos);
  EXPECT_NE(env.Row(3).find("Daimler"), std::string::npos);
}

}  // namespace
}  // namespace zintra
