#include "quotes/download_cmd.h"

#include <gtest/gtest.h>
#include "support/classic_sources.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "storage/load.h"
#include "support/quote_env.h"
#include "ui/command_files.h"

namespace zintra {
namespace {

using test::AppendHolding;

struct H {
  const char* wkn;
  const char* symbol;
  const char* boerse;
  const char* waehrung;
};

// Around the download lines: an interruption removes the download under way
// and reports it failed.
const std::string kTrap =
    "trap '[ -n \"$zintra_part\" ] && rm -f -- \"$zintra_part\"; [ -n \"$zintra_name\" ] && "
    "printf \"failed %s\\n\" \"$zintra_name\" >>\"${MYZINTRA_RESULT:-/dev/null}\"; exit 130' INT TERM HUP\n";
// Gives the signals their default action back after the last download. Otherwise an interruption
// during a later line would still report the last file as failed.
const std::string kTrapOff = "trap - INT TERM HUP\n";
std::string Trapped(const std::string& lines) { return kTrap + lines + kTrapOff; }

// A download line of the table's settings: to file.part, removed first, then
// over file unless that is a directory or a link.
std::string Download(const std::string& file, const std::string& url) {
  // The .part file replaces the old one only if wget succeeded and the file is not empty (-s), so
  // a failed download leaves the earlier quotes in place. The names go between single quotes
  // unchanged, so this expected text fits only names without an apostrophe.
  const std::string part = "'/z/" + file + ".part'", target = "'/z/" + file + "'";
  return "zintra_part=" + part + "; zintra_name='" + file + "'; if [ ! -d " + target + " ] && [ ! -L " + target +
         " ] && rm -f -- " + part + " && '/usr/bin/wget' -q -O " + part + " '" + url + "' && [ -s " + part +
         " ] && mv -f -- " + part + " " + target + "; then printf 'ok %s\\n' '" + file +
         "' >>\"${MYZINTRA_RESULT:-/dev/null}\"; else rm -f -- " + part + "; printf 'failed %s\\n' '" +
         file + "' >>\"${MYZINTRA_RESULT:-/dev/null}\"; fi\n";
}
std::string Ger(const std::string& list) {
  return Download("Quotes.GER",
                  "http://de.finance.yahoo.com/d/quotes.csv?s=" + list + "&f=s4l1t1c1ghpv&e=.csv");
}
std::string Usa(const std::string& list) {
  return Download("Quotes.USA",
                  "http://finance.yahoo.com/d/quotes.csv?s=" + list + "&f=sl1d1t1c1ohgv&e=.csv");
}
std::string Rate(const std::string& cur) {
  return Download(cur + ".EUR", "http://de.finance.yahoo.com/d/quotes.csv?s=" + cur +
                                    "EUR=X&f=sl1t1c1ghpv&e=.csv");
}
std::string Fund(const std::string& wkn) {
  return Download(wkn + ".DFK", "http://www.fondsweb.de/cgi-local/listen_ak.exe?{" + wkn);
}

TEST(BuildWGetCmd, LineKindsAndTheirRules) {
  // The cases fix these rules. WKNs and currencies are sorted, 519000 before 710000 and CHF before
  // USD. A symbol is listed once per currency, so IBM in USD, USD and CHF gives IBM+IBM. An empty
  // symbol keeps its place, as in "+IBM", while a holding with neither WKN nor exchange adds
  // nothing. Funds are not merged, and a holding without currency joins the US list but asks for
  // no rate.
  struct Case {
    const char* what;
    std::vector<H> holdings;
    std::string expected;
  } cases[] = {
      {"only euro holdings", {{"710000", "", "F", "EUR"}, {"519000", "", "ETR", "EUR"}},
       Ger("519000.ETR+710000.F")},
      {"one security in two depots", {{"710000", "DCX", "F", "EUR"}, {"710000", "DCX", "F", "EUR"}},
       Ger("710000.F")},
      {"symbol once per currency",
       {{"1", "IBM", "", "USD"}, {"2", "IBM", "", "USD"}, {"3", "IBM", "", "CHF"}},
       Usa("IBM+IBM") + Rate("CHF") + Rate("USD")},
      {"foreign fund: a rate, no US entry", {{"975000", "", "DFK", "USD"}},
       Rate("USD") + Fund("975000")},
      {"fund held twice", {{"975000", "", "DFK", "EUR"}, {"975000", "", "DFK", "EUR"}},
       Fund("975000") + Fund("975000")},
      {"no exchange, and neither WKN nor exchange",
       {{"", "", "", "EUR"}, {"710000", "", "", "EUR"}, {"", "", "", "EUR"}}, Ger("710000")},
      {"empty symbol first", {{"1", "", "", "USD"}, {"2", "IBM", "", "USD"}},
       Usa("+IBM") + Rate("USD")},
      {"empty symbol last", {{"1", "IBM", "", "USD"}, {"2", "", "", "USD"}},
       Usa("IBM+") + Rate("USD")},
      {"a holding without currency", {{"1", "X", "", ""}}, Usa("X")},
  };
  for (auto& c : cases) {
    TConfig cfg;
    cfg.WGETPATHOS2 = "/usr/bin/wget";
    cfg.WGETOPTIONS = "-q";
    cfg.ZINTRAPFAD = "/z/";
    Portfolio pf;
    for (const H& h : c.holdings) AppendHolding(pf, h.wkn, h.symbol, h.boerse, h.waehrung);
    EXPECT_EQ(BuildWGetCmd(cfg, pf), Trapped(c.expected)) << c.what;
    // Aktien counts from 1, the case's holdings from 0. In the first case 710000 must still come
    // first in the table although the download line lists 519000 before it.
    for (size_t i = 0; i < c.holdings.size(); ++i)  // the table as it was
      EXPECT_EQ(pf.Aktien[i + 1].WKN, c.holdings[i].wkn) << c.what;
  }
}

TEST(BuildWGetCmd, SettingAndDeletionLinesAndEmptyOptions) {
  TConfig cfg;
  cfg.WGETPATHOS2 = "/usr/bin/wget";
  cfg.ZINTRAPFAD = "/z/";
  cfg.WGETSET = "export http_proxy=http://proxy:3128";
  cfg.WGETLOESCHEN = true;
  Portfolio pf;
  // Without holdings there is no download to interrupt, so the trap lines are missing too; the
  // setting and the deletion line stay.
  EXPECT_EQ(BuildWGetCmd(cfg, pf), "export http_proxy=http://proxy:3128\nrm -f '/z/MyWGet.Cmd'\n");
  AppendHolding(pf, "710000", "", "F", "EUR");
  // The empty options leave two spaces between wget and -O. The deletion line comes last, behind
  // the end of the trap.
  EXPECT_EQ(BuildWGetCmd(cfg, pf),
            "export http_proxy=http://proxy:3128\n" + kTrap +
                "zintra_part='/z/Quotes.GER.part'; zintra_name='Quotes.GER'; "
                "if [ ! -d '/z/Quotes.GER' ] && [ ! -L '/z/Quotes.GER' ] && rm -f -- '/z/Quotes.GER.part' "
                "&& '/usr/bin/wget'  -O '/z/Quotes.GER.part' "
                "'http://de.finance.yahoo.com/d/quotes.csv?s=710000.F&f=s4l1t1c1ghpv&e=.csv' "
                "&& [ -s '/z/Quotes.GER.part' ] && mv -f -- '/z/Quotes.GER.part' '/z/Quotes.GER'; "
                "then printf 'ok %s\\n' 'Quotes.GER' >>\"${MYZINTRA_RESULT:-/dev/null}\"; "
                "else rm -f -- '/z/Quotes.GER.part'; "
                "printf 'failed %s\\n' 'Quotes.GER' >>\"${MYZINTRA_RESULT:-/dev/null}\"; fi\n" +
                kTrapOff + "rm -f '/z/MyWGet.Cmd'\n");
  cfg.WGETPATHOS2.clear();  // not configured: the wget on PATH
  EXPECT_NE(BuildWGetCmd(cfg, pf).find("rm -f -- '/z/Quotes.GER.part' && 'wget'  -O '/z/Quotes.GER.part' "),
            std::string::npos);
}

// Holding fields and settings full of shell syntax reach wget as plain
// arguments, and nothing else runs.
TEST(BuildWGetCmd, NoValueCanChangeWhatALineDoes) {
  test::TempProgramDir dir;
  const std::string d = dir.path();
  // A folder name with an apostrophe, two kinds of command substitution, a semicolon, double
  // quotes and a line break, so the quoting of paths is tested along with that of the holdings.
  const std::string zp = d + "it's $(touch pwned4) `touch pwned5`;\"d\"\n/";
  std::filesystem::create_directories(zp);
  { std::ofstream(zp + "MyWGet.Cmd") << "old"; }

  TConfig cfg;
  cfg.WGETPATHOS2 = test::WriteWgetStandIn(d);
  cfg.WGETOPTIONS = "-q --tries=1";
  cfg.WGETSET = "RECORD='" + d + "rec'; export RECORD";
  cfg.ZINTRAPFAD = zp;
  cfg.WGETLOESCHEN = true;
  Portfolio pf;
  AppendHolding(pf, "$(touch pwned1)", "", "F", "EUR");
  AppendHolding(pf, "a`touch pwned2`", "", "", "EUR");
  AppendHolding(pf, "U1", "x';touch pwned3;'", "", "USD");
  AppendHolding(pf, "U2", "q\"\nr", "", "`x`");
  AppendHolding(pf, "9;rm -rf x\n", "", "DFK", "EUR");
  // Written to d, while the settings name zp as the program folder. The deletion line must
  // therefore remove the old file in zp and leave the one that is running, which the last two
  // checks tell apart.
  dir.Write("MyWGet.Cmd", BuildWGetCmd(cfg, pf));

  // Runs with d as the working directory, so a touch that got through would leave its pwned file
  // below d, where the loop further down looks.
  EXPECT_EQ(test::RunShell(d + "MyWGet.Cmd", d), 0);
  const std::string csv = "http://de.finance.yahoo.com/d/quotes.csv?s=";
  // One inner list per wget call, in the order of the calls. The options setting is split into two
  // arguments, while a value with spaces, quotes or a line break stays within one.
  const std::vector<std::vector<std::string>> expected = {
      {"-q", "--tries=1", "-O", zp + "Quotes.GER.part",
       csv + "$(touch pwned1).F+a`touch pwned2`&f=s4l1t1c1ghpv&e=.csv"},
      {"-q", "--tries=1", "-O", zp + "Quotes.USA.part",
       "http://finance.yahoo.com/d/quotes.csv?s=x';touch pwned3;'+q\"\nr&f=sl1d1t1c1ohgv&e=.csv"},
      {"-q", "--tries=1", "-O", zp + "USD.EUR.part", csv + "USDEUR=X&f=sl1t1c1ghpv&e=.csv"},
      {"-q", "--tries=1", "-O", zp + "`x`.EUR.part", csv + "`x`EUR=X&f=sl1t1c1ghpv&e=.csv"},
      {"-q", "--tries=1", "-O", zp + "9;rm -rf x\n.DFK.part",
       "http://www.fondsweb.de/cgi-local/listen_ak.exe?{9;rm -rf x\n"},
  };
  EXPECT_EQ(test::ReadRecordedCalls(d + "rec"), expected);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(d))
    EXPECT_NE(entry.path().filename().string().rfind("pwned", 0), 0u) << entry.path();
  EXPECT_FALSE(std::filesystem::exists(zp + "MyWGet.Cmd"));  // the deletion line hit its file
  EXPECT_TRUE(dir.Exists("MyWGet.Cmd"));
}

TEST(BuildWGetCmd, AFileNameNeverLeavesTheDirectory) {
  TConfig cfg;
  cfg.ZINTRAPFAD = "/z/";
  Portfolio pf;
  AppendHolding(pf, "../../etc/x", "", "DFK", "../");
  std::string text = BuildWGetCmd(cfg, pf);
  // Slashes become underscores and dots stay: the currency "../" gives .._ and the WKN ../../etc/x
  // gives .._.._etc_x. Without a slash, the dots cannot lead out of /z/.
  EXPECT_NE(text.find("-O '/z/.._.EUR.part'"), std::string::npos) << text;
  EXPECT_NE(text.find("mv -f -- '/z/.._.._etc_x.DFK.part' '/z/.._.._etc_x.DFK'"), std::string::npos)
      << text;
}

// --- with the database ----------------------------------------------------

struct WriteWGetCmdTest : ::testing::Test {
  test::TestDatabase tdb{"wget_cmd"};
  test::QuoteApp q;
  App& app = q.app;
  void SetUp() override {
    tdb.Configure(app.cfg);
    tdb.Connect(app.db);
    app.cfg.WGETPATHOS2 = "/usr/bin/wget";
    app.cfg.SORTIEREN = 1;
    test::WriteClassicSources(q.dir.path());
    tdb.Exec("insert into aktie (DepotID, WKN, Symbol, Boerse, Waehrung) values "
             "(1,'710000','A','F','EUR'), (2,'519000','B','F','EUR'), (1,'123456','C','','USD')");
  }
};

TEST_F(WriteWGetCmdTest, WritesForEveryDepotAndReloadsWhenAsked) {
  app.pf.CurrentDepot = 1;
  // The file must name 519000 of depot 2 although depot 1 is current. Afterwards app.pf has to
  // hold depot 1 again, two rows and not three.
  RewriteWGetCmd(app);
  std::string text = q.dir.Read("MyWGet.Cmd");
  EXPECT_NE(text.find("s=519000.F+710000.F&"), std::string::npos) << text;
  EXPECT_NE(text.find("s=C&"), std::string::npos) << text;
  // A shell takes a carriage return as part of the last word on the line.
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(app.pf.CurrentDepot, 1);
  ASSERT_EQ(app.pf.AktienAnzahl, 2);
  EXPECT_EQ(app.pf.Aktien[1].WKN, "123456");  // depot 1 in WKN order
  EXPECT_EQ(app.pf.Aktien[2].WKN, "710000");
  EXPECT_EQ(q.con.OpenWindows(), 0);

  // The end of a run writes from a table of every depot's holdings of its
  // own: left as it was loaded, the shown depot untouched.
  auto all = AllDepots(app.db, app.pf);
  // Notes the order before writing, since the lists in the file are sorted and that must not
  // rearrange the table.
  std::vector<std::string> loaded;
  for (int i = 1; i <= all->AktienAnzahl; ++i) loaded.push_back(all->Aktien[i].WKN);
  WriteWGetCmd(app, *all);
  ASSERT_EQ(all->AktienAnzahl, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(all->Aktien[i].WKN, loaded[i - 1]);
  ASSERT_EQ(app.pf.AktienAnzahl, 2);
  EXPECT_EQ(app.pf.CurrentDepot, 1);
}

TEST_F(WriteWGetCmdTest, NoWgetWritesNothing) {
  app.cfg.NoWget = true;
  app.pf.CurrentDepot = 2;
  // Even without a file to write, the call has to load the holdings of depot 2.
  RewriteWGetCmd(app);
  EXPECT_FALSE(q.dir.Exists("MyWGet.Cmd"));
  ASSERT_EQ(app.pf.AktienAnzahl, 1);
  EXPECT_EQ(app.pf.Aktien[1].WKN, "519000");
}

// Written in milliseconds, the files announce themselves with no window: the
// screen's window, colour, cursor and cells stay as they were.
TEST_F(WriteWGetCmdTest, WritingTheFilesLeavesTheScreenAsItWas) {
  Console& con = q.con;
  con.BeginScreen();
  con.SetWindow(2, 3, 79, 20);
  con.SetTextColor(0x1E);
  con.GotoXY(5, 4);
  // Five letters from column 5 leave the cursor in column 10 of row 4, the position checked after
  // the files are written.
  con.Write("Liste");
  std::vector<Cell> cells;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) cells.push_back(con.CellAt(x, y));
  auto all = AllDepots(app.db, app.pf);
  WriteWGetCmd(app, *all);
  WriteURL(app, *all);
  EXPECT_TRUE(q.dir.Exists("MyWGet.Cmd"));
  EXPECT_TRUE(q.dir.Exists("URL"));
  EXPECT_EQ(con.TextColor(), 0x1E);
  EXPECT_EQ(con.WhereX(), 10);
  EXPECT_EQ(con.WhereY(), 4);
  const Rect w = con.CurrentWindow();
  EXPECT_EQ((std::vector<int>{w.x1, w.y1, w.x2, w.y2}), (std::vector<int>{2, 3, 79, 20}));
  size_t i = 0;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(con.CellAt(x, y), cells[i++]) << x << "," << y;
  con.EndScreen();
}

TEST_F(WriteWGetCmdTest, AFileThatCannotBeWrittenIsLogged) {
  // A directory under the file's name makes opening it for writing fail with EISDIR, even for
  // root, whom missing write permission would not stop.
  std::filesystem::create_directory(q.dir.path() + "MyWGet.Cmd");
  WriteWGetCmd(app, *AllDepots(app.db, app.pf));
  EXPECT_NE(q.Log().find(q.dir.path() + "MyWGet.Cmd WriteWGetCmd rc:" + std::to_string(EISDIR) + " - "),
            std::string::npos)
      << q.Log();
  EXPECT_EQ(q.con.OpenWindows(), 0);
}

}  // namespace
}  // namespace zintra
