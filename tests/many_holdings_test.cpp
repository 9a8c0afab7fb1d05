// Depots beyond the holding form's limit of 500: the jobs over every depot
// take every holding of every depot.
#include <gtest/gtest.h>

#include <string>

#include "base/dates.h"
#include "storage/load.h"
#include "support/quote_env.h"
#include "ui/command_files.h"
#include "ui/download.h"

namespace zintra {
namespace {

// Above the form's limit of 500, so a job that stops there leaves 100 holdings of each depot out.
constexpr int kPerDepot = 600;

struct ManyHoldingsTest : ::testing::Test {
  ManyHoldingsTest() {
    // The body runs after the members declared below are built. The connection needs the settings
    // that Configure fills in, and the insert gives odd numbers to depot 2 and even ones to depot
    // 1, 600 each.
    tdb.Configure(app.cfg);
    tdb.Connect(app.db);
    app.cfg.WGETPATHOS2 = "/usr/bin/wget";
    // Depots 1 and 2 taking turns, WKN 100001 on.
    tdb.Exec("insert into aktie (DepotID, WKN, Symbol, Boerse, Waehrung) select 1 + seq % 2, "
             "100000 + seq, concat('S', seq), 'F', 'EUR' from seq_1_to_" +
             std::to_string(2 * kPerDepot));
    app.pf.ShownDay = EncodeDate(2002, 12, 19);  // a Thursday
    app.pf.CurrentDepot = 1;
  }
  test::TestDatabase tdb{"many_holdings"};
  test::QuoteApp q;
  App& app = q.app;
};

TEST_F(ManyHoldingsTest, EveryHoldingIsInTheDownloadFile) {
  RewriteWGetCmd(app);
  const std::string text = q.dir.Read("MyWGet.Cmd");
  int missing = 0;
  // Counting the gaps gives one failure with a total instead of up to 1200 single ones.
  for (int n = 1; n <= 2 * kPerDepot; ++n)
    if (text.find(std::to_string(100000 + n) + ".F") == std::string::npos) ++missing;
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(app.pf.AktienAnzahl, kPerDepot);  // depot 1 shown whole
}

TEST_F(ManyHoldingsTest, AQuoteFileForAllIsStoredForAll) {
  std::string lines;
  // The volume n is the number of the holding in insert order, which the query below compares with
  // its AktieID. A quote stored for the wrong holding is thus noticed.
  for (int n = 1; n <= 2 * kPerDepot; ++n)
    lines += "\"" + std::to_string(100000 + n) + ".F\";20,50;\"00:00:01\";+0,10;19,50;21,50;20,40;" +
             std::to_string(n) + "\r\n";
  q.dir.Write("Quotes.GER", lines);
  ImportQuotes(app);
  EXPECT_EQ(tdb.Scalar("select count(distinct k.AktieID) as v from kurs k join aktie a using (AktieID) "
                       "where k.AktKurs = 20.5 and k.HandelsVolumen = a.AktieID"),
            std::to_string(2 * kPerDepot));
  // Together with the distinct count above, this rules out a second quote for the same holding.
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs"), std::to_string(2 * kPerDepot));
  EXPECT_EQ(app.pf.AktienAnzahl, kPerDepot);  // depot 1 back, whole
}

}  // namespace
}  // namespace zintra
