/*
 * Checks the way from a table of holdings to a folder in the browser's bookmark file. BuildURL and
 * BuildBookmarks are tested as text in, text out, mostly against whole expected strings with their
 * line ends. WriteURL and WriteBookmark then work on a temporary program directory: the first
 * leaves the link file URL, the second builds it into the bookmarks and removes it on success, so
 * tests that need the overview links call them in that order. The failure cases look at the log,
 * the screen and which files are left.
 */
#include "quotes/bookmarks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "base/files.h"
#include "support/quote_env.h"
#include "ui/command_files.h"

namespace zintra {
namespace {

using test::AppendHolding;

// The EUR rows fill the first two lines sorted by WKN, the USD rows the third by symbol. Exchanges
// and currencies compare without case: 710000 with F and f gives one 710000.F, and IBM in USD and
// usd appears once. The second line leaves the exchange out and keeps both 710000 entries.
TEST(BuildURL, ThreeOverviewLines) {
  Portfolio pf;
  AppendHolding(pf, "A1", "IBM", "", "USD");
  AppendHolding(pf, "710000", "", "F", "EUR");
  AppendHolding(pf, "710000", "", "f", "EUR");
  AppendHolding(pf, "555760", "", "ETR", "EUR");
  AppendHolding(pf, "519000", "", "", "EUR");
  AppendHolding(pf, "555750", "", "ETR", "EUR");
  AppendHolding(pf, "975000", "", "DFK", "EUR");
  AppendHolding(pf, "A2", "^GDAXI", "", "USD");
  AppendHolding(pf, "A3", "IBM", "", "usd");
  EXPECT_EQ(BuildURL(pf),
            "http://www.onvista.de/quotes/de/quote?symbols="
            "519000%2B555750.ETR%2B555760.ETR%2B710000.F%2B975000.DFK%2B&detailed=t\r\n"
            "http://www.boerse-frankfurt.de/cgi-bin/such.cgi?such="
            "519000+555750+555760+710000+710000+975000\r\n"
            "http://finance.yahoo.com/q?s=IBM%2B%5EGDAXI%2B&d=t\r\n");
  EXPECT_EQ(pf.Aktien[1].WKN, "A1");  // the table as it was
  EXPECT_EQ(pf.Aktien[9].WKN, "A3");

  Portfolio none;
  EXPECT_EQ(BuildURL(none), "");
}

// Forty six-digit numbers with 39 plus signs would need 279 characters. 36 numbers with their
// separators take 252, so a limit of 255 falls inside the next number; only the length is checked.
TEST(BuildURL, ExchangeListIsCutAt255) {
  Portfolio pf;
  for (int i = 0; i < 40; ++i) AppendHolding(pf, std::to_string(100000 + i), "", "F", "EUR");
  std::string text = BuildURL(pf);
  // Skips the five characters of the parameter name, so that only the list itself is measured.
  std::string line2 = text.substr(text.find("such=") + 5);
  line2 = line2.substr(0, line2.find('\r'));
  EXPECT_EQ(line2.size(), 255u);
}

const std::string kHead = "    <DT><H3>MyZintra</H3>\r\n    <DL><p>\r\n";
const std::string kTail = "    </DL><p>\r\n";
// Escapes nothing: callers pass href and text as they must stand in the file, for example with %2B
// already in place of a plus.
std::string Link(const std::string& href, const std::string& text) {
  return "      <DT><A HREF=\"" + href + "\">" + text + "</A>\r\n";
}

// Charts follow the table's order here, not the WKN. Three rows give none: 710001 repeats symbol
// and currency of 710000, IBM has no WKN, and 111111 is only watched. MSFT has no name, so its
// symbol becomes the label.
TEST(BuildBookmarks, FolderBlock) {
  Portfolio pf;
  AppendHolding(pf, "710000", "DCX", "F", "EUR", "DaimlerChrysler");
  AppendHolding(pf, "710001", "DCX", "ETR", "EUR", "Zweitlinie");  // same symbol and currency
  AppendHolding(pf, "519000", "", "", "EUR", "BMW");                // euro, no symbol
  AppendHolding(pf, "", "IBM", "", "USD", "IBM");                   // foreign, no WKN
  AppendHolding(pf, "975000", "", "DFK", "EUR", "Fonds");
  AppendHolding(pf, "111111", "W", "F", "EUR", "Watched").Beobachten = 1;
  AppendHolding(pf, "870747", "MSFT", "", "USD", "");
  // Covers the link file's line forms: plus signs to be encoded, blanks around an address, a line
  // of blanks that must give no link, and an address without a slash after the host, whose link
  // text stays empty.
  const std::string links =
      "http://a.example/x?s=A+B+C\r\n  http://b.example/y  \r\n   \r\nhttp://nohost\r\n";
  EXPECT_EQ(BuildBookmarks("", &links, pf, Zeichensatz::Utf8),
            kHead + Link("http://a.example/x?s=A%2BB%2BC", "a.example") +
                Link("http://b.example/y", "b.example") + Link("http://nohost", "") +
                "    <HR>\r\n" +
                Link("http://de.finance.yahoo.com/q?s=710000.F&d=1y", "Chart DaimlerChrysler EUR") +
                Link("http://de.finance.yahoo.com/q?s=519000&d=1y", "Chart BMW EUR") +
                Link("http://charts.fondsweb.de:9030/db/db.html?timespan=6&sym=DE0009750006.DFK"
                     "&showi=DE0009750006.DFK",
                     "Chart Fonds EUR") +
                Link("http://finance.yahoo.com/q?s=MSFT&d=1y", "Chart MSFT USD") + kTail);
  // Without a link file the overview links are missing, the chart links not.
  EXPECT_EQ(BuildBookmarks("", nullptr, pf, Zeichensatz::Utf8).rfind(kHead + "    <HR>\r\n" +
                                                      Link("http://de.finance.yahoo.com/q?s=710000.F&d=1y",
                                                           "Chart DaimlerChrysler EUR"),
                                                  0),
            0u);
}

TEST(BuildBookmarks, WhereTheFolderGoes) {
  Portfolio pf;
  AppendHolding(pf, "710000", "DCX", "F", "EUR", "Daimler");
  // With no old text and no link file the result is the folder alone, which the cases below can
  // splice into their expected texts.
  const std::string block = BuildBookmarks("", nullptr, pf, Zeichensatz::Utf8);
  struct Case {
    const char* what;
    std::string old, expected;
  } cases[] = {
      {"no folder: empty lines go, the folder is added",
       "<HTML>\r\n\r\n<DL><p>\r\n\n</DL><p>\r\n", "<HTML>\r\n<DL><p>\r\n</DL><p>\r\n" + block},
      {"folder in the middle",
       "A\r\n    <DT><H3 ADD_DATE=\"1\">MyZintra</H3>\r\n    <DL><p>\r\n      <DT>old\r\n"
       "    </DL><p>\r\nB\n",
       "A\r\n" + block + "B\r\n"},
      {"a second heading stays",
       "<DT><H3>myzintra</h3>\r\nold\r\n</dl><P>\r\n<DT><H3>MyZintra</H3>\r\nC\r\n",
       block + "<DT><H3>MyZintra</H3>\r\nC\r\n"},
      {"no closing line: the rest goes", "A\r\n<DT><H3>MyZintra</H3>\r\nold\r\nB\r\n",
       "A\r\n" + block},
  };
  // In each case the kept lines end in CR LF, even where the old text had a bare LF. The heading
  // and closing line are found in either case and with attributes in the tag.
  for (auto& c : cases) EXPECT_EQ(BuildBookmarks(c.old, nullptr, pf, Zeichensatz::Utf8), c.expected) << c.what;
}

// The browser's own lines stay byte for byte, whatever they hold; the folder
// carries its names in UTF-8 (or the old CP850 bytes when the settings say so).
TEST(BuildBookmarks, FolderInUtf8BesideTheBrowsersOwnLines) {
  Portfolio pf;
  // The literals are split because a hex escape takes every hex digit that follows: \x81 before
  // "ck" would swallow the c.
  AppendHolding(pf, "843002", "MUV2.DE", "F", "EUR", "M\x81nchener R\x81" "ck & \xE1");
  // The Japanese characters and the emoji have no CP850 form, so a trip of these lines through
  // that code page would lose them.
  const std::string own = "<DT><A HREF=\"http://x/\">\xE6\x97\xA5\xE6\x9C\xAC M\xC3\xBCller \xF0\x9F\x98\x80</A>\r\n";
  const std::string utf8 = BuildBookmarks(own, nullptr, pf, Zeichensatz::Utf8);
  // rfind with position 0 matches only at the start, so this asks whether the output begins with
  // the browser's line unchanged.
  EXPECT_EQ(utf8.rfind(own, 0), 0u);
  EXPECT_NE(utf8.find(">Chart M\xC3\xBCnchener R\xC3\xBC" "ck &amp; \xC3\x9F EUR</A>"), std::string::npos) << utf8;
  const std::string cp850 = BuildBookmarks(own, nullptr, pf, Zeichensatz::Cp850);
  EXPECT_EQ(cp850.rfind(own, 0), 0u);
  EXPECT_NE(cp850.find(">Chart M\x81nchener R\x81" "ck &amp; \xE1 EUR</A>"), std::string::npos);
}

// app refers into q, so q has to be declared before it. Of the two holdings only Daimler gets a
// chart link; IBM lacks a WKN and shows up through the link file alone.
struct WriteBookmarkTest : ::testing::Test {
  test::QuoteApp q;
  App& app = q.app;
  std::string bookmarks, old = "<HTML>\r\n<DL><p>\r\n</DL><p>\r\n";
  void SetUp() override {
    std::filesystem::create_directory(q.dir.path() + "ns");
    app.cfg.NETSCAPE = q.dir.path() + "ns/";
    bookmarks = q.dir.path() + "ns/bookmark.htm";
    app.cfg.BOOKMARKS = bookmarks;
    q.dir.Write("ns/bookmark.htm", old);
    AppendHolding(app.pf, "710000", "DCX", "F", "EUR", "Daimler");
    AppendHolding(app.pf, "", "IBM", "", "USD", "IBM");
  }
};

TEST_F(WriteBookmarkTest, RewritesTheFileAndKeepsTheOldOne) {
  WriteURL(app, app.pf);
  // Read before WriteBookmark runs, since that removes the link file; the expected text below
  // needs its content.
  const std::string links = q.dir.Read("URL");
  Portfolio copy = app.pf;
  WriteBookmark(app, app.pf);
  EXPECT_EQ(q.dir.Read("ns/bookmark.htm"), BuildBookmarks(old, &links, copy, Zeichensatz::Utf8));
  EXPECT_NE(q.dir.Read("ns/bookmark.htm").find("www.onvista.de</A>"), std::string::npos);
  EXPECT_EQ(q.dir.Read("Bookmark.Htm"), old);
  EXPECT_FALSE(q.dir.Exists("URL"));
  EXPECT_FALSE(q.dir.Exists("Bookmarks.Temp"));
  EXPECT_EQ(q.con.OpenWindows(), 0);
}

// The table stays in its order; the folder lists the charts by WKN and
// exchange, as the link file has them.
TEST_F(WriteBookmarkTest, ChartsInWknOrderWhateverTheTableOrder) {
  AppendHolding(app.pf, "519000", "BMW", "F", "EUR", "BMW");
  WriteURL(app, app.pf);
  WriteBookmark(app, app.pf);
  const std::string written = q.dir.Read("ns/bookmark.htm");
  const size_t bmw = written.find("Chart BMW EUR"), daimler = written.find("Chart Daimler EUR");
  // Both must be found before they are compared: npos is the largest size_t, so a missing Daimler
  // link would otherwise pass as coming later.
  ASSERT_NE(bmw, std::string::npos) << written;
  ASSERT_NE(daimler, std::string::npos) << written;
  EXPECT_LT(bmw, daimler) << written;
  EXPECT_EQ(app.pf.Aktien[1].WKN, "710000");
  EXPECT_EQ(app.pf.Aktien[3].WKN, "519000");
}

TEST_F(WriteBookmarkTest, BrowserRunningChangesNothing) {
  // An empty marker file is enough to count as a running browser. The link file then stays, and no
  // copy of the old bookmarks is made.
  q.dir.Write("ns/Netscape.!!!", "");
  WriteURL(app, app.pf);
  WriteBookmark(app, app.pf);
  EXPECT_EQ(q.dir.Read("ns/bookmark.htm"), old);
  EXPECT_FALSE(q.dir.Exists("Bookmark.Htm"));
  EXPECT_TRUE(q.dir.Exists("URL"));
}

TEST_F(WriteBookmarkTest, MissingBookmarkFileIsReported) {
  app.cfg.BOOKMARKS = q.dir.path() + "gone.htm";
  q.con.BeginScreen();
  // The key is queued beforehand because the error window waits for one; the checks below see that
  // it was asked for once and used up.
  q.backend().PushKey(CharKey(' '));
  WriteURL(app, app.pf);
  WriteBookmark(app, app.pf);
  EXPECT_NE(q.Log().find("WriteBookmark rc:2 - "), std::string::npos) << q.Log();
  // Its code in a window of its own until a key comes.
  ASSERT_EQ(q.backend().KeyRequests(), 1u);
  // Joins the screen's cells into one string, so the search can demand the frame character \xBA
  // directly before the message. The code 2 is ENOENT.
  std::string shown;
  for (const Cell& c : q.backend().ShownAtKey(0)) shown += static_cast<char>(c.ch);
  EXPECT_NE(shown.find("\xBA" "bookmark rc=2 "), std::string::npos) << shown;
  EXPECT_EQ(q.backend().KeysLeft(), 0u);
  EXPECT_TRUE(q.dir.Exists("URL"));
  EXPECT_EQ(q.con.OpenWindows(), 0);
}

// On POSIX a rename over a file needs write permission for its directory, not for the file.
// Without a preceding WriteURL there is no link file, and the folder is still written.
TEST_F(WriteBookmarkTest, ReadOnlyBookmarkFileIsReplacedWhole) {
  std::filesystem::permissions(bookmarks, std::filesystem::perms::owner_read);
  WriteBookmark(app, app.pf);
  EXPECT_NE(q.dir.Read("ns/bookmark.htm").find("<H3>MyZintra</H3>"), std::string::npos);
}

TEST_F(WriteBookmarkTest, ALinkFileThatCannotBeWrittenIsReported) {
  // A directory in the file's place: the rename over it fails.
  const std::string links = q.dir.path() + "URL";
  std::filesystem::create_directory(links);
  WriteURL(app, app.pf);
  // The same system text has to appear in the log and in the printed message, where \xAF and \xAE
  // are the CP850 angle quotes around the path.
  const std::string reason = OsMessage(EISDIR);
  EXPECT_NE(q.Log().find("WriteURL rc:" + std::to_string(EISDIR) + " - " + reason), std::string::npos)
      << q.Log();
  const auto printed = q.backend().Printed();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], "Kann \xAF" + links + "\xAE nicht schreiben: " + reason);
  EXPECT_GT(q.backend().Beeps(), 0);
  EXPECT_EQ(q.con.OpenWindows(), 0);
}

TEST(FileCopy, FailureIsLogged) {
  test::QuoteApp q;
  FileError error;
  EXPECT_FALSE(FileCopy(q.dir.path() + "none", q.dir.path() + "copy", &error));
  // The error names the target although it is the source that does not exist; the log line gives
  // both paths.
  EXPECT_EQ(error.path, q.dir.path() + "copy");
  EXPECT_EQ(error.err, ENOENT);
  EXPECT_NE(q.Log().find("FileCopy failed " + q.dir.path() + "none -> " + q.dir.path() + "copy"),
            std::string::npos);
  EXPECT_FALSE(q.dir.Exists("copy"));
}

}  // namespace
}  // namespace zintra
