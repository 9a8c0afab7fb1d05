/*
 * Follows quotes and charts from the command line of a download to the database and the screen.
 * The first test checks how a command file is handed to its interpreter, the second calls
 * ImportQuotes directly on two depots. The fixture at the end drives the same kind of import
 * through the main loop, with queued keys, a Quotes.GER file and one stored holding.
 */
#include "base/child_process.h"
#include "ui/download.h"

#include <gtest/gtest.h>

#include "base/dates.h"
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

TEST(ImportQuotes, EveryDepotGetsItsQuoteAndTheCurrentDepotComesBack) {
  test::TestDatabase tdb("import_quotes");
  test::QuoteApp q;
  App& app = q.app;
  tdb.Configure(app.cfg);
  tdb.Connect(app.db);
  tdb.Exec("insert into aktie (DepotID, WKN, Boerse, Waehrung) values "
           "(1,'710000','F','EUR'), (2,'710000','F','EUR'), (2,'519000','F','EUR')");
  q.dir.Write("Quotes.GER", "\"710000.F\";44,20;\"00:00\";+0,30;43,10;44,50;43,90;1520\r\n");
  app.cfg.SORTIEREN = 1;
  app.pf.ShownDay = EncodeDate(2002, 12, 19);
  app.pf.CurrentDepot = 2;
  // Both depots hold 710000, so one line of the file must give two stored quotes. Depot 1 has one
  // holding and depot 2 has two, so the count below tells which depot is loaded afterwards.
  ImportQuotes(app);
  EXPECT_EQ(tdb.Scalar("select group_concat(a.DepotID order by a.DepotID) as v from kurs k "
                       "join aktie a using (AktieID) where k.AktKurs = 44.2"),
            "1,2");
  EXPECT_EQ(app.pf.CurrentDepot, 2);
  ASSERT_EQ(app.pf.AktienAnzahl, 2);
  EXPECT_EQ(app.pf.Aktien[1].WKN, "519000");  // depot 2, sorted
}

// Keys R and C on the main screen.
struct QuoteKeysTest : ::testing::Test {
  test::ScreenEnv env{"quote_keys"};
  App& app = env.app;
  void SetUp() override {
    env.StoreHolding({.wkn = "710000", .symbol = "DCX", .boerse = "F", .name = "Daimler"});
    env.dir.Write("Quotes.GER", "\"710000.F\";44,20;\"00:00\";+0,30;43,10;44,50;43,90;1520\r\n");
  }
  // Alt+X is queued behind the key so that MainLoop returns. The depot is reloaded first, after
  // the test has set ShownDay.
  void Run(Key key) {
    env.Keys({key, ExtKey(keys::kAltX)});
    ReloadDepot(app);
    MainLoop(app);
  }
  std::string Stored() { return env.tdb.Scalar("select count(*) as v from kurs where AktKurs = 44.2"); }
};

TEST_F(QuoteKeysTest, RReadsTheFilesForTodayOnly) {
  // Going back exactly seven days rules out the weekend as the reason why nothing is stored.
  app.pf.ShownDay = Today() - 7;  // a week back: the same weekday, not today
  Run(CharKey('R'));
  EXPECT_EQ(Stored(), "0");

  app.pf.ShownDay = Today();
  Run(CharKey('r'));
  // Days 1 and 7 are the weekend, when R stores nothing even for today and the price stays off the
  // screen.
  const bool weekday = !(DayOfWeek(Today()) == 1 || DayOfWeek(Today()) == 7);
  EXPECT_EQ(Stored(), weekday ? "1" : "0");
  EXPECT_EQ(env.Row(3).find("   44.20") != std::string::npos, weekday) << env.Row(3);
}

TEST_F(QuoteKeysTest, CWritesTheChartFile) {
  app.cfg.WGETPATHOS2 = "/usr/bin/wget";
  Run(CharKey('C'));
  // The chart's name joins the symbol DCX in lower case with the exchange F.
  EXPECT_NE(env.dir.Read("Charts.Cmd").find("/c/1y/d/dcx.F.gif"), std::string::npos);
  EXPECT_NE(env.Row(3).find("Daimler"), std::string::npos);
}

}  // namespace
}  // namespace zintra
