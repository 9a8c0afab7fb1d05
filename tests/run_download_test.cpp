#include "quotes/run_download.h"

#include <gtest/gtest.h>

#include "console/helpers.h"
#include "support/quote_env.h"

namespace zintra {
namespace {

TEST(DownloadCommand, ComspecOrShell) {
  unsetenv("COMSPEC");
  EXPECT_EQ(DownloadCommand("/p/MyWGet.Cmd"), (std::vector<std::string>{"/bin/sh", "/p/MyWGet.Cmd"}));
  test::TempProgramDir dir;
  std::string standIn = test::WriteWgetStandIn(dir.path());
  setenv("COMSPEC", standIn.c_str(), 1);
  setenv("RECORD", (dir.path() + "rec").c_str(), 1);
  EXPECT_TRUE(RunAndWait(DownloadCommand(dir.path() + "My WGet.Cmd")));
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
  ImportQuotes(app);
  EXPECT_EQ(tdb.Scalar("select group_concat(a.DepotID order by a.DepotID) as v from kurs k "
                       "join aktie a using (AktieID) where k.AktKurs = 44.2"),
            "1,2");
  EXPECT_EQ(app.pf.CurrentDepot, 2);
  ASSERT_EQ(app.pf.AktienAnzahl, 2);
  EXPECT_EQ(app.pf.Aktien[1].WKN, "519000");  // depot 2, sorted
}

}  // namespace
}  // namespace zintra
