/*
 * Checks the command file that downloads the charts: which holdings get a line, under which file
 * name and from which address. The first test compares BuildChartsCmd with lines made by WGetLine
 * itself, so it tests the choice of file and address, not the form of the line. The fixture runs
 * WriteChartsCmd on a database with two depots and checks that the current depot is back in app.pf
 * afterwards.
 */
#include "quotes/charts_cmd.h"
#include "quotes/download_cmd.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/quote_env.h"
#include "ui/command_files.h"

namespace zintra {
namespace {

using test::AppendHolding;

struct H {
  const char* symbol;
  const char* boerse;
  const char* waehrung;
  const char* name;
};

// The download line itself is the one of the quote command file.
std::string Line(const std::string& file, const std::string& url) {
  TConfig cfg;
  cfg.WGETPATHOS2 = "/usr/bin/wget";
  cfg.WGETOPTIONS = "-q";
  cfg.ZINTRAPFAD = "/z/";
  return WGetLine(cfg, "Charts/" + file, url);
}
// The first letter of the symbol is a directory of its own: XYZ on F becomes x/xyz.F.gif, with the
// exchange in its own case.
std::string Euro(const std::string& path) { return "http://de.ichart.yahoo.com/c/1y/" + path; }
std::string Intl(const std::string& s) {
  return "http://ichart.yahoo.com/z?s=" + s + "&a=v&p=s&t=1y&l=on&z=l&q=l";
}

TEST(BuildChartsCmd, LinesPerSymbolAndExchange) {
  // Symbols are trimmed and put in lower case, and holdings that agree in symbol and exchange
  // apart from case share one line. A slash in a name becomes an underscore, so the file stays
  // inside Charts. A missing exchange leaves its dot: x/xyz..gif.
  struct Case {
    const char* what;
    std::vector<H> holdings;  // in load order: symbol, then exchange
    std::string expected;
  } cases[] = {
      {"no symbol, no line", {{"", "F", "EUR", "Abc AG"}}, ""},
      {"the example", {{"XYZ", "F", "EUR", "Abc AG"}},
       Line("Abc AG.EUR.Gif", Euro("x/xyz.F.gif"))},
      {"same symbol and exchange in two depots",
       {{"XYZ", "F", "EUR", "Abc AG"}, {"xyz", "f", "EUR", "Abc AG 2"}},
       Line("Abc AG.EUR.Gif", Euro("x/xyz.F.gif"))},
      {"same symbol on two exchanges",
       {{"XYZ", "ETR", "EUR", "Abc AG"}, {"XYZ", "F", "EUR", "Abc AG"}},
       Line("Abc AG.EUR.Gif", Euro("x/xyz.ETR.gif")) + Line("Abc AG.EUR.Gif", Euro("x/xyz.F.gif"))},
      {"US dollars", {{" IBM ", "", "USD", "IBM Corp"}}, Line("IBM Corp.USD.Gif", Intl("ibm"))},
      {"euro without exchange", {{"XYZ", "", "EUR", "Abc"}}, Line("Abc.EUR.Gif", Euro("x/xyz..gif"))},
      {"a name that climbs", {{"XYZ", "F", "EUR", "../../evil/x"}},
       Line(".._.._evil_x.EUR.Gif", Euro("x/xyz.F.gif"))},
  };
  for (auto& c : cases) {
    TConfig cfg;
    cfg.WGETPATHOS2 = "/usr/bin/wget";
    cfg.WGETOPTIONS = "-q";
    cfg.ZINTRAPFAD = "/z/";
    Portfolio pf;
    for (const H& h : c.holdings) AppendHolding(pf, "", h.symbol, h.boerse, h.waehrung, h.name);
    EXPECT_EQ(BuildChartsCmd(cfg, pf), c.expected) << c.what;
  }
}

struct WriteChartsCmdTest : ::testing::Test {
  test::TestDatabase tdb{"charts_cmd"};
  test::QuoteApp q;
  App& app = q.app;
  void SetUp() override {
    tdb.Configure(app.cfg);
    tdb.Connect(app.db);
    app.cfg.WGETPATHOS2 = "/usr/bin/wget";
    app.cfg.SORTIEREN = 1;
    // "Müller AG" in CP850 (the connection speaks CP850); the file holds it in UTF-8
    tdb.Exec("insert into aktie (DepotID, WKN, Symbol, Boerse, Name, Waehrung) values "
             "(1,'2','MUE','F','M\x81ller AG','EUR'), (2,'1','MUE','F','M\x81ller AG','EUR'),"
             "(1,'3','IBM','','IBM','USD')");
  }
};

TEST_F(WriteChartsCmdTest, EveryDepotOnceThenTheCurrentDepotAgain) {
  app.pf.CurrentDepot = 1;
  WriteChartsCmd(app);
  std::string text = q.dir.Read("Charts.Cmd");
  const std::string dir = q.dir.path();
  // MUE is in both depots but has one line. IBM comes first although its WKN is the highest,
  // because the lines follow the symbols.
  EXPECT_EQ(text, WGetLine(app.cfg, "Charts/IBM.USD.Gif", Intl("ibm")) +
                      WGetLine(app.cfg, "Charts/M\x81ller AG.EUR.Gif", Euro("m/mue.F.gif")));
  // The address needs its quotes, since a bare & would end the command for the shell. The download
  // goes to a name ending in .part first.
  EXPECT_NE(text.find(" -O '" + dir + "Charts/IBM.USD.Gif.part' '" + Intl("ibm") + "'"),
            std::string::npos)
      << text;
  // Only the holdings of depot 1 are left in the table, sorted by WKN.
  ASSERT_EQ(app.pf.AktienAnzahl, 2);
  EXPECT_EQ(app.pf.Aktien[1].WKN, "2");
  EXPECT_EQ(app.pf.Aktien[2].WKN, "3");
}

TEST_F(WriteChartsCmdTest, AFileThatCannotBeWrittenIsReported) {
  // A directory under the file's name makes the write fail, yet the current depot must be loaded
  // again afterwards.
  std::filesystem::create_directory(q.dir.path() + "Charts.Cmd");
  app.pf.CurrentDepot = 2;
  WriteChartsCmd(app);
  EXPECT_NE(q.Log().find("WriteChartsCmd rc:"), std::string::npos) << q.Log();
  EXPECT_EQ(q.backend().Beeps(), 1);
  EXPECT_EQ(q.con.OpenWindows(), 0);
  ASSERT_EQ(app.pf.AktienAnzahl, 1);
  EXPECT_EQ(app.pf.CurrentDepot, 2);
}

}  // namespace
}  // namespace zintra
