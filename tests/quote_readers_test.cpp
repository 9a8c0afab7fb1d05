/*
 * Checks how quote files become holding values, from single fields up to a whole import. The first
 * tests feed text straight to the field conversions and the page scanner; the CsvReaders tests
 * write files into a temporary directory, add holdings to the portfolio, run a reader and then
 * look at the holdings, the log and the list of files to delete. Holdings are numbered from 1, and
 * a reader finds them by WKN or symbol plus exchange, so a holding must be added before its file
 * is read. Where the date matters, the current time is passed in, because German lines carry a
 * time but no date.
 */
#include "quotes/quote_readers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "base/cp850.h"
#include "base/text.h"
#include "base/text_file.h"
#include "quotes/page_scan.h"
#include "quotes/quote_fields.h"
#include "support/quote_env.h"

namespace zintra {
namespace {

using test::AppendHolding;
using test::QuoteApp;

// Binary mode keeps line ends and CP850 bytes as they are in the fixture. A name that cannot be
// opened gives an empty string, not an error, so a mistyped fixture shows up only in the checks
// that follow.
std::string Fixture(const std::string& name) {
  std::ifstream in(test::SourceDir() + "/tests/fixtures/quotes/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Times are counted in days with the time of day as the fraction, so date and time are simply
// added: 18:00 adds 0.75.
double At(int y, int m, int d, int h, int mi, int s = 0) {
  return EncodeDate(y, m, d) + EncodeTime(h, mi, s);
}

// The sum of a date and a fraction of a day is rarely exact in a double, so both sides are rounded
// to whole seconds before they are compared; 17:35 is second 63300 of its day.
bool SameSecond(double a, double b) { return std::llround(a * 86400) == std::llround(b * 86400); }

// Finds the nth holding with this WKN, counted from 1. The count goes down only on a match,
// because && evaluates its right side only then. Gives nullptr if there are fewer matches, so a
// caller that dereferences the result relies on having added the holding.
const TAktie* ByWkn(const Portfolio& pf, const std::string& wkn, int nth = 1) {
  for (int i = 1; i <= pf.AktienAnzahl; ++i)
    if (pf.Aktien[i].WKN == wkn && --nth == 0) return &pf.Aktien[i];
  return nullptr;
}
// The first match wins, so this suits portfolios where the symbol occurs once; nullptr if there is
// none.
const TAktie* BySymbol(const Portfolio& pf, const std::string& symbol) {
  for (int i = 1; i <= pf.AktienAnzahl; ++i)
    if (pf.Aktien[i].Symbol == symbol) return &pf.Aktien[i];
  return nullptr;
}

// --- conversions ----------------------------------------------------------

TEST(QuoteFields, ReadDecimalSeesOnlyTheGivenMark) {
  struct Case {
    const char* text;
    char decimal;
    bool ok;
    double value;
  } cases[] = {
      {"44,5", ',', true, 44.5},   {"44.5", ',', false, 0},   {"44.5", '.', true, 44.5},
      {"44,5", '.', false, 0},     {"1.234,5", ',', false, 0}, {" -0,30 ", ',', true, -0.3},
      {"+0.25", '.', true, 0.25},  {"N/A", '.', false, 0},    {"", ',', false, 0},
      {"12", ',', true, 12},       {"1,5e2", ',', true, 150}, {"0|5", '|', true, 0.5},
      // longer than the 25 characters of a number field: never read as a shorter one
      {"1234567890123456789012345", ',', true, 1234567890123456789012345.0},
      {"1234567890123456789012345678", ',', false, 0},
      {"  44,5                         ", ',', true, 44.5},
      // beyond the range of the holdings record
      {"1,7e38", ',', true, 1.7e38},  {"-1,8e38", ',', false, 0}, {"1e308", '.', false, 0},
  };
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so a conversion that reports success without storing
    // anything is noticed. After a refusal the value is not looked at.
    double v = -1;
    EXPECT_EQ(ReadDecimal(c.text, c.decimal, v), c.ok) << c.text << " " << c.decimal;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

// Twelve o'clock is the special hour of the am/pm form: 12:15am is 0:15 and 12:15 pm stays 12:15,
// while 4:00pm becomes 16:00. An hour above 12 with a suffix is refused, as are 24:00 and minute
// 60.
TEST(QuoteFields, ReadClockTimeTwelveAndTwentyFourHours) {
  struct Case {
    const char* text;
    bool ok;
    int h, m, s;
  } cases[] = {
      {"17:35", true, 17, 35, 0},     {"17:36:10", true, 17, 36, 10}, {"4:00pm", true, 16, 0, 0},
      {"4:00PM", true, 16, 0, 0},     {"10:05AM", true, 10, 5, 0},    {"12:15am", true, 0, 15, 0},
      {"12:15 pm", true, 12, 15, 0},  {"13:00pm", false, 0, 0, 0},    {"24:00", false, 0, 0, 0},
      {"17:60", false, 0, 0, 0},      {"N/A", false, 0, 0, 0},        {"", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    double t = -1;
    EXPECT_EQ(ReadClockTime(c.text, t), c.ok) << c.text;
    if (c.ok) {
      EXPECT_TRUE(SameSecond(t, EncodeTime(c.h, c.m, c.s))) << c.text;
    }
  }
}

// Dates without a time of day are whole numbers, so they are compared exactly here. 20/12/2002 is
// refused because 20 would be the month; the two parts are not swapped to make it fit.
TEST(QuoteFields, ReadUsDateIsMonthFirst) {
  double d = 0;
  ASSERT_TRUE(ReadUsDate("12/20/2002", d));
  EXPECT_EQ(d, EncodeDate(2002, 12, 20));
  ASSERT_TRUE(ReadUsDate("1/2/2003", d));
  EXPECT_EQ(d, EncodeDate(2003, 1, 2));
  EXPECT_FALSE(ReadUsDate("20/12/2002", d));
  EXPECT_FALSE(ReadUsDate("2002-12-20", d));
  EXPECT_FALSE(ReadUsDate("N/A", d));
}

// NextField returns the first field and shortens the line passed to it to what follows the
// separator, so repeated calls walk through a line. A line containing .HTML in capitals is the
// exception: the field is empty and the line stays whole, which the error page test further down
// builds on. Small letters do not trigger it.
TEST(QuoteFields, NextField) {
  struct Case {
    const char* line;
    const char* field;
    const char* rest;
  } cases[] = {
      {"\"710000.F\";44,20", "710000.F", "44,20"},
      {"44,20", "44,20", ""},
      {"\"a;b\";c", "a", "b\";c"},  // a separator inside quotes still ends the field
      {"\"\"x\"\";y", "\"x\"", "y"},  // only one quote at each end goes
      {";x", "", "x"},
      {"", "", ""},
      {"see /index.HTML;x", "", "see /index.HTML;x"},
      {"see /index.html;x", "see /index.html", "x"},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(NextField(';', line), c.field) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

// The position moves through the page with each call: two lines take it to 4, two tags to 13 and
// the text "Name " to 18, where the ampersand ends the text. Only one line end is left from there,
// so skipping two more fails. The page has three closing angle brackets, so skipping four tags
// from the start fails too.
TEST(PageScan, SkipsLinesAndTagsAndReadsText) {
  std::string page = "a\nb\n<td x><b>Name &amp; Co</b>\n";
  size_t cur = 0;
  ASSERT_TRUE(SkipLines(page, cur, 2));
  ASSERT_TRUE(SkipTags(page, cur, 2));
  EXPECT_EQ(TagText(page, cur), "Name ");
  EXPECT_EQ(page[cur], '&');
  EXPECT_FALSE(SkipLines(page, cur, 2));
  size_t c2 = 0;
  EXPECT_FALSE(SkipTags(page, c2, 4));
  std::string withNul = std::string("x\n", 2) + '\0' + "\n>";
  size_t c3 = 0;
  EXPECT_FALSE(SkipLines(withNul, c3, 2));  // the text ends at its NUL
}

// --- CSV files ------------------------------------------------------------

struct CsvReaders : ::testing::Test {
  QuoteApp q;
  // Refers into q, so q has to stay declared before it: members are initialised in the order of
  // their declaration.
  Portfolio& pf = q.app.pf;
  // Filled by the readers with the paths that the caller may delete; the readers themselves leave
  // the files in place.
  TakenFiles taken;
  std::string Path(const std::string& name) { return q.dir.path() + name; }
  // Copies a fixture under the name the reader expects; the two names differ where one layout has
  // several fixtures.
  void Put(const std::string& fixture, const std::string& as) { q.dir.Write(as, Fixture(fixture)); }
};

// One line of the file has to reach each holding with its key, not just the first one found. The
// third holding has the same WKN and symbol on another exchange and must stay without a price.
TEST_F(CsvReaders, GermanLinesAndAKeyInTwoDepots) {
  AppendHolding(pf, "710000", "DCX", "F", "EUR").DepotID = 1;
  AppendHolding(pf, "710000", "DCX", "F", "EUR").DepotID = 2;
  AppendHolding(pf, "710000", "DCX", "ETR", "EUR");
  Put("Quotes.GER", "Quotes.GER");
  // At 18:00 the quote's 17:35 has already passed, so it is dated to the same day. The empty
  // braces stand for no exchange rates.
  ReadKursYahoo(q.app.cfg, q.app.pf, Path("Quotes.GER"), {}, q.quiet, At(2002, 12, 19, 18, 0));

  for (int nth = 1; nth <= 2; ++nth) {
    const TAktie* a = nullptr;
    for (int i = 1, n = 0; i <= pf.AktienAnzahl; ++i)
      if (pf.Aktien[i].Boerse == "F" && ++n == nth) a = &pf.Aktien[i];
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->AktKurs, 44.2);
    EXPECT_DOUBLE_EQ(a->TagTief, 43.1);
    EXPECT_DOUBLE_EQ(a->TagHoch, 44.5);
    EXPECT_DOUBLE_EQ(a->Vortag, 43.9);
    EXPECT_EQ(a->HandelsVolumen, 1520);
    EXPECT_TRUE(SameSecond(a->AktKursZeit, At(2002, 12, 19, 17, 35)));
    EXPECT_DOUBLE_EQ(a->HoechstKurs, 44.5);
    EXPECT_DOUBLE_EQ(a->TiefstKurs, 43.1);
  }
  const TAktie* other = nullptr;
  for (int i = 1; i <= pf.AktienAnzahl; ++i)
    if (pf.Aktien[i].Boerse == "ETR") other = &pf.Aktien[i];
  EXPECT_EQ(other->AktKurs, 0);  // another exchange is another key
}

// The file has only a time of day, here 17:35. If that is still ahead at the given moment, the
// quote must be from the day before: read at 9:00 on the 19th it belongs to the 18th, read at
// 18:00 to the 19th.
TEST_F(CsvReaders, GermanDateIsTodayOrYesterdayByTheTimeOfDay) {
  struct Case {
    double now;
    double expected;
  } cases[] = {
      {At(2002, 12, 19, 9, 0), At(2002, 12, 18, 17, 35)},
      {At(2002, 12, 19, 18, 0), At(2002, 12, 19, 17, 35)},
      {At(2002, 12, 19, 17, 35), At(2002, 12, 18, 17, 35)},  // equal counts as later
      {At(2002, 12, 16, 9, 0), At(2002, 12, 15, 17, 35)},    // a Monday: Sunday, no weekend rule
  };
  Put("Quotes.GER", "Quotes.GER");
  for (const auto& c : cases) {
    // Each case starts with a new holding, so a quote time left by the case before cannot pass for
    // the result.
    pf.ClearAktien();
    AppendHolding(pf, "710000", "", "F", "EUR");
    ReadKursYahoo(q.app.cfg, q.app.pf, Path("Quotes.GER"), {}, q.quiet, c.now);
    EXPECT_TRUE(SameSecond(pf.Aktien[1].AktKursZeit, c.expected)) << DateTimeIso(c.now);
  }
}

TEST_F(CsvReaders, GermanZeroExtremesNAVolumeNAPriceAndTinyLow) {
  TAktie& etr = AppendHolding(pf, "519000", "", "ETR", "EUR");
  // Preset to values other than 0, so that a kept value can be told from one overwritten with 0.
  // The volume goes the other way: its 99 has to give way to 0.
  etr.TagTief = 37.5;
  etr.TagHoch = 39.0;
  etr.HandelsVolumen = 99;
  TAktie& na = AppendHolding(pf, "555750", "", "", "EUR");
  na.TagHoch = 7;
  na.Vortag = 6;
  AppendHolding(pf, "846900", "", "F", "EUR");
  Put("Quotes.GER", "Quotes.GER");
  ReadKursYahoo(q.app.cfg, q.app.pf, Path("Quotes.GER"), {}, q.quiet, At(2002, 12, 19, 18, 0));

  const TAktie* a = ByWkn(pf, "519000");
  EXPECT_DOUBLE_EQ(a->AktKurs, 38.0);
  EXPECT_DOUBLE_EQ(a->TagTief, 37.5);  // day low 0 keeps the old one
  EXPECT_DOUBLE_EQ(a->TagHoch, 39.0);  // day high 0 too
  EXPECT_EQ(a->HandelsVolumen, 0);     // N/A
  EXPECT_TRUE(SameSecond(a->AktKursZeit, At(2002, 12, 19, 17, 36, 10)));

  const TAktie* b = ByWkn(pf, "555750");
  EXPECT_EQ(b->AktKurs, 0);
  EXPECT_EQ(b->TagHoch, 7);  // nothing after the failed price changes
  EXPECT_EQ(b->Vortag, 6);
  // A failed line is logged with the file and its line number, counted from 1, and reading goes on
  // with the lines after it.
  EXPECT_NE(q.Log().find("ReadKursYahoo Auswertungsfehler: " + Path("Quotes.GER") + ": Zeile 3"),
            std::string::npos)
      << q.Log();

  const TAktie* c = ByWkn(pf, "846900");
  EXPECT_DOUBLE_EQ(c->TagTief, 0.005);
  EXPECT_DOUBLE_EQ(c->HoechstKurs, 0.02);
  EXPECT_DOUBLE_EQ(c->TiefstKurs, 0.02);  // 0.005 is no low; the high stands in
}

TEST_F(CsvReaders, ConfiguredSeparatorsAreTheOnesSeen) {
  AppendHolding(pf, "710000", "", "F", "EUR");
  // The fields are key, price, time, change, low, high, previous close and volume. The change is 0
  // here and the previous close is still expected to be 43.9, so it comes from its own field and
  // is not worked out from price and change.
  q.dir.Write("Quotes.GER", "710000.F|44.20|17:35|0|43.10|44.50|43.90|1520\r\n");
  q.app.cfg.SEPGER = '|';
  q.app.cfg.DECIMALGER = '.';
  ReadKursYahoo(q.app.cfg, q.app.pf, Path("Quotes.GER"), {}, q.quiet, At(2002, 12, 19, 18, 0));
  EXPECT_DOUBLE_EQ(pf.Aktien[1].AktKurs, 44.2);
  EXPECT_DOUBLE_EQ(pf.Aktien[1].Vortag, 43.9);

  // The default decimal comma does not take a point.
  pf.ClearAktien();
  AppendHolding(pf, "710000", "", "F", "EUR");
  q.app.cfg.DECIMALGER = ',';
  ReadKursYahoo(q.app.cfg, q.app.pf, Path("Quotes.GER"), {}, q.quiet, At(2002, 12, 19, 18, 0));
  EXPECT_EQ(pf.Aktien[1].AktKurs, 0);
  EXPECT_NE(q.Log().find("Auswertungsfehler"), std::string::npos);
}

TEST_F(CsvReaders, UsLinesWithRateFiles) {
  TAktie& ibm = AppendHolding(pf, "851399", "IBM", "", "USD");
  // Factors of 0 show what the rate files do: 0.95 arrives from USD.EUR, and the unusable CHF rate
  // leaves a 0 that is turned into 1. The third holding starts at 0.7 to show that a failed line
  // leaves its factor alone.
  ibm.Faktor = 0;
  TAktie& msft = AppendHolding(pf, "870747", "MSFT", "", "CHF");
  msft.Faktor = 0;
  msft.TagHoch = 9;
  TAktie& sunw = AppendHolding(pf, "871111", "SUNW", "", "CHF");
  sunw.Faktor = 0.7;
  Put("Quotes.USA", "Quotes.USA");
  Put("USD.EUR", "USD.EUR");
  Put("CHF.EUR", "CHF.EUR");
  // The rate files are read once, before the quote lines, into texts kept by currency; each
  // holding's factor is then taken from the text of its own currency.
  ReadKursYahoo(q.app.cfg, q.app.pf, Path("Quotes.USA"), ReadRateFiles(q.dir.path(), q.app.pf), q.quiet);

  const TAktie* a = BySymbol(pf, "IBM");
  EXPECT_DOUBLE_EQ(a->AktKurs, 82.5);
  EXPECT_TRUE(SameSecond(a->AktKursZeit, At(2002, 12, 20, 16, 0)));
  // US lines carry the change instead of the previous close, so it is worked out as price minus
  // change: 82.5 - 0.75 = 81.75.
  EXPECT_DOUBLE_EQ(a->Vortag, 82.5 - 0.75);
  EXPECT_DOUBLE_EQ(a->TagHoch, 83.1);
  EXPECT_DOUBLE_EQ(a->TagTief, 81.5);
  EXPECT_EQ(a->HandelsVolumen, 4520300);
  EXPECT_DOUBLE_EQ(a->Faktor, 0.95);

  const TAktie* b = BySymbol(pf, "MSFT");
  EXPECT_TRUE(SameSecond(b->AktKursZeit, At(2002, 12, 20, 10, 5)));
  EXPECT_EQ(b->TagHoch, 0);  // the US layout stores 0 as it is
  EXPECT_EQ(b->HandelsVolumen, 0);
  EXPECT_EQ(b->Faktor, 1);  // "N/A" rate: 0 becomes 1

  const TAktie* c = BySymbol(pf, "SUNW");
  EXPECT_DOUBLE_EQ(c->Faktor, 0.7);  // a failed line reads no rate
  EXPECT_NE(q.Log().find(Path("Quotes.USA") + ": Zeile 3"), std::string::npos);
  EXPECT_TRUE(q.dir.Exists("USD.EUR"));
}

TEST_F(CsvReaders, RateFileWithNAKeepsAFactor) {
  TAktie& a = AppendHolding(pf, "1", "X", "", "CHF");
  a.Faktor = 1.6;
  Put("CHF.EUR", "CHF.EUR");
  const RateTexts rates = ReadRateFiles(q.dir.path(), pf);
  ASSERT_EQ(rates.count("CHF"), 1u);
  // An unusable rate text is reported as false and the factor stays as it was, here 1.6.
  EXPECT_FALSE(ReadRateText(a, rates.at("CHF")));
  EXPECT_DOUBLE_EQ(a.Faktor, 1.6);
  a.Waehrung = "JPY";  // no file
  // CHF.EUR is still in the directory, but no holding is in CHF any more: files are looked for by
  // the currencies of the holdings, not by what the directory contains.
  EXPECT_TRUE(ReadRateFiles(q.dir.path(), pf).empty());
}

TEST_F(CsvReaders, AnyCaseOfUsaInTheNameMeansTheUsLayout) {
  AppendHolding(pf, "851399", "IBM", "", "EUR");
  q.dir.Write("quotes.Usa", Fixture("Quotes.USA"));
  ReadKursYahoo(q.app.cfg, q.app.pf, Path("quotes.Usa"), ReadRateFiles(q.dir.path(), q.app.pf), q.quiet);
  EXPECT_DOUBLE_EQ(pf.Aktien[1].AktKurs, 82.5);
}

TEST_F(CsvReaders, HtmlErrorPageMatchesOnlyEmptyKeys) {
  AppendHolding(pf, "", "", "", "EUR");
  TAktie& real = AppendHolding(pf, "710000", "", "F", "EUR");
  // A price that no line of the page could supply, so a wrong match with the real holding would
  // show.
  real.AktKurs = 5;
  Put("error_page.GER", "Quotes.GER");
  ReadKursYahoo(q.app.cfg, q.app.pf, Path("Quotes.GER"), {}, q.quiet, At(2002, 12, 19, 18, 0));
  EXPECT_EQ(ByWkn(pf, "710000")->AktKurs, 5);
  std::string log = q.Log();
  // The line naming ".HTML" and the empty line give an empty key, which only
  // the holding without WKN and exchange has; its evaluation fails.
  EXPECT_EQ(log.find(": Zeile 1"), std::string::npos) << log;
  EXPECT_NE(log.find(": Zeile 2"), std::string::npos) << log;
  EXPECT_NE(log.find(": Zeile 3"), std::string::npos) << log;
  EXPECT_EQ(log.find(": Zeile 4"), std::string::npos) << log;
}

// Only a regular file of at most 64 MB is read; a FIFO or a directory in
// its place never blocks the reading, and none of them is taken up.
TEST_F(CsvReaders, OnlyRegularFilesOfAtMost64MbAreRead) {
  AppendHolding(pf, "710000", "", "F", "EUR");
  // With deletion switched on, a file that was taken up would be named in the list, so an empty
  // list shows that it was passed over.
  q.app.cfg.KURSELOESCHEN = true;
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* logged;
  } cases[] = {
      {"a FIFO", [](auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       " ReadKursYahoo: keine normale Datei, \x81" "bergangen"},
      {"a directory", [](auto& p) { std::filesystem::create_directory(p); },
       " ReadKursYahoo: keine normale Datei, \x81" "bergangen"},
      {"a device", [](auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       " ReadKursYahoo: keine normale Datei, \x81" "bergangen"},
      {"65 MB",
       [](auto& p) {
         // resize_file needs an existing file, so an empty one is created first. The braces
         // matter: with round brackets this would declare a new stream named p and create nothing.
         std::ofstream{p};
         // 65 MB is 68157440 bytes, just above the limit of 67108864.
         std::filesystem::resize_file(p, 65u << 20);  // sparse: no disk space needed
       },
       " ReadKursYahoo: gr\x94\xE1" "er als 64 MB, \x81" "bergangen"},
  };
  for (const Case& c : cases) {
    // remove_all copes with whatever the case before left here, be it FIFO, directory, link or
    // file, and with nothing at all. The log goes too, because three cases expect the same message
    // and an old one would satisfy the next.
    std::filesystem::remove_all(Path("Quotes.GER"));
    std::filesystem::remove(Path("MyZintra.Log"));
    c.make(Path("Quotes.GER"));
    TakenFiles files;
    // Nothing read: nothing to store.
    EXPECT_FALSE(ReadKurse(q.app.cfg, q.dir.path(), q.app.pf, q.quiet, files, At(2002, 12, 19, 18, 0)))
        << c.what;
    EXPECT_EQ(files, TakenFiles{}) << c.what;
    // The expected message is written in CP850, the log is in UTF-8, so it is converted before the
    // search.
    EXPECT_NE(q.Log().find(Path("Quotes.GER") + Cp850ToUtf8(c.logged)), std::string::npos) << c.what << q.Log();
  }
  std::filesystem::remove_all(Path("Quotes.GER"));
}

// A price longer than its field or beyond the range makes the line one that
// cannot be evaluated; a line of a megabyte is read as its first 255 characters.
TEST_F(CsvReaders, LongNumbersAndLinesNeverBecomeStoredValues) {
  TAktie& a = AppendHolding(pf, "710000", "", "F", "EUR");
  q.dir.Write("Quotes.GER", "\"710000.F\";1234567890123456789012345678;\"17:35\";0;1;2;3;4\r\n"
                            "\"710000.F\";1e39;\"17:35\";0;1;2;3;4\r\n"
                            "\"710000.F\";44,20;\"17:35\";+0,30;43,10;" + std::string(1 << 20, '9') +
                            "\r\n");
  ReadKursYahoo(q.app.cfg, q.app.pf, Path("Quotes.GER"), {}, q.quiet, At(2002, 12, 19, 18, 0));
  for (int line = 1; line <= 3; ++line)
    EXPECT_NE(q.Log().find("Auswertungsfehler: " + Path("Quotes.GER") + ": Zeile " +
                           std::to_string(line)),
              std::string::npos)
        << line << q.Log();
  EXPECT_DOUBLE_EQ(a.AktKurs, 44.2);  // the third line, up to its day high
  EXPECT_EQ(a.TagHoch, 0);
  EXPECT_EQ(a.HoechstKurs, 0);
}

TEST_F(CsvReaders, MissingFileIsLogged) {
  AppendHolding(pf, "710000", "", "F", "EUR");
  ReadKursYahoo(q.app.cfg, q.app.pf, Path("Quotes.GER"), {}, q.quiet);
  EXPECT_NE(q.Log().find(Path("Quotes.GER") + " ReadKursYahoo rc:2 - "), std::string::npos)
      << q.Log();
}

// --- fund pages -----------------------------------------------------------

TEST_F(CsvReaders, FundPage) {
  TAktie& a = AppendHolding(pf, "975000", "", "DFK", "EUR");
  // A fund page brings no day high or low, so these preset values have to survive, and the highest
  // and lowest price are taken from them.
  a.TagHoch = 60;
  a.TagTief = 50;
  Put("975000.DFK", "975000.DFK");
  double now = At(2002, 12, 19, 18, 0);
  EXPECT_TRUE(ReadKurs2(q.app.cfg, q.dir.path(), q.app.pf.Aktien[1], taken, now));
  EXPECT_EQ(a.Name, "Beispiel Fonds Global");
  EXPECT_DOUBLE_EQ(a.AktKurs, 52.34);
  // The page gives the change in percent, and the previous close is the price less that percentage
  // of the price: 52.34 * 98.75 / 100 = 51.68575.
  EXPECT_DOUBLE_EQ(a.Vortag, 52.34 * (100 - 1.25) / 100);
  // The quote gets the time of reading itself, so the two are compared exactly.
  EXPECT_EQ(a.AktKursZeit, now);
  EXPECT_EQ(a.HoechstKurs, 60);
  EXPECT_EQ(a.TiefstKurs, 50);
  EXPECT_TRUE(q.dir.Exists("975000.DFK"));  // KURSELOESCHEN is off

  // The name on the page fills an empty name only; one that is already there is kept when the page
  // is read again.
  a.Name = "Mein Fonds";
  EXPECT_TRUE(ReadKurs2(q.app.cfg, q.dir.path(), q.app.pf.Aktien[1], taken, now));
  EXPECT_EQ(a.Name, "Mein Fonds");
}

// Quote files may be UTF-8 (with or without a byte-order mark) or CP850.
TEST_F(CsvReaders, FilesInUtf8OrCp850ReadAlike) {
  const std::string page = Fixture("975000.DFK");
  const struct {
    const char* name;
    bool bom;
  } cases[] = {{"M\xC3\xBCnchener Fonds", false}, {"M\xC3\xBCnchener Fonds", true}, {"M\x81nchener Fonds", false}};
  for (const auto& c : cases) {
    // Setting the count back makes the next holding number 1 again, the one handed to ReadKurs2
    // below.
    pf.AktienAnzahl = 0;
    TAktie& a = AppendHolding(pf, "975000", "", "DFK", "EUR");
    std::string text = page;
    ReplaceAll(text, "Beispiel Fonds Global", c.name);
    q.dir.Write("975000.DFK", (c.bom ? "\xEF\xBB\xBF" : "") + text);
    TakenFiles taken;
    EXPECT_TRUE(ReadKurs2(q.app.cfg, q.dir.path(), q.app.pf.Aktien[1], taken, At(2002, 12, 19, 18, 0)))
        << c.name;
    // Names are held in CP850 in memory, so the three encodings of the file must end in the same
    // bytes.
    EXPECT_EQ(a.Name, "M\x81nchener Fonds");
    EXPECT_DOUBLE_EQ(a.AktKurs, 52.34);
  }

  pf.AktienAnzahl = 0;
  AppendHolding(pf, "710000", "DCX", "F", "EUR");
  q.dir.Write("Quotes.GER", "\xEF\xBB\xBF" + Fixture("Quotes.GER"));
  ReadKursYahoo(q.app.cfg, q.app.pf, Path("Quotes.GER"), {}, q.quiet, At(2002, 12, 19, 18, 0));
  EXPECT_DOUBLE_EQ(pf.Aktien[1].AktKurs, 44.2) << "the first line's key is found behind the mark";
  q.dir.Write("USD.EUR", "\xEF\xBB\xBF\"USDEUR=X\";0.96;\"17:00\"\n");
  // A portfolio of its own with a dollar holding, because rate files are looked for by the
  // currencies in the portfolio passed in.
  Portfolio dollars;
  TAktie& usd = AppendHolding(dollars, "1", "X", "", "USD");
  const RateTexts rates = ReadRateFiles(q.dir.path(), dollars);
  ASSERT_EQ(rates.count("USD"), 1u);
  EXPECT_TRUE(ReadRateText(usd, rates.at("USD")));
  EXPECT_DOUBLE_EQ(usd.Faktor, 0.96);
}

TEST_F(CsvReaders, FundPageWithoutNumberOrMarkers) {
  TAktie& a = AppendHolding(pf, "975000", "", "DFK", "EUR");
  q.dir.Write("975000.DFK", Fixture("no_price.DFK"));
  // A page with its markers but without a usable number still counts as read; price and previous
  // close stay 0. The page cut short below lacks the markers and counts as not read.
  EXPECT_TRUE(ReadKurs2(q.app.cfg, q.dir.path(), q.app.pf.Aktien[1], taken, At(2002, 12, 19, 18, 0)));
  EXPECT_EQ(a.AktKurs, 0);
  EXPECT_EQ(a.Vortag, 0);

  // Clears the record in place, so the reference and Aktien[1] remain the same holding. WKN and
  // exchange must be set again, as the name of the page file is made from them.
  a = TAktie{};
  a.WKN = "975000";
  a.Boerse = "DFK";
  q.app.cfg.KURSELOESCHEN = true;
  q.dir.Write("975000.DFK", Fixture("short_page.DFK"));
  EXPECT_FALSE(ReadKurs2(q.app.cfg, q.dir.path(), q.app.pf.Aktien[1], taken, At(2002, 12, 19, 18, 0)));
  EXPECT_EQ(a.Name, "");
  EXPECT_EQ(a.AktKursZeit, 0);
  EXPECT_TRUE(q.dir.Exists("975000.DFK"));  // left for a look

  EXPECT_EQ(taken, TakenFiles{});

  q.dir.Write("975000.DFK", "");
  EXPECT_FALSE(ReadKurs2(q.app.cfg, q.dir.path(), q.app.pf.Aktien[1], taken));
  EXPECT_EQ(taken, TakenFiles{Path("975000.DFK")});  // an empty page goes
  // ReadKurs2 has only named the file for deletion, so it must be removed here to reach the case
  // of a missing page.
  RemoveFile(Path("975000.DFK"));
  EXPECT_FALSE(ReadKurs2(q.app.cfg, q.dir.path(), q.app.pf.Aktien[1], taken));
  EXPECT_NE(q.Log().find(Path("975000.DFK") + " ReadKurs2 rc:2 - "), std::string::npos);
}

// --- ReadKurse ------------------------------------------------------------

TEST_F(CsvReaders, ReadKurseReadsAllAndNamesTheFilesToDelete) {
  AppendHolding(pf, "710000", "", "F", "EUR");
  AppendHolding(pf, "851399", "IBM", "", "USD");
  AppendHolding(pf, "975000", "", "DFK", "EUR");
  AppendHolding(pf, "555750", "", "", "EUR");  // its line fails
  for (const char* f : {"Quotes.GER", "Quotes.USA", "USD.EUR", "975000.DFK"}) Put(f, f);
  q.app.cfg.KURSELOESCHEN = true;
  // Reading opens a window over this cell; the character and its colour must be back once the
  // window is closed.
  q.con.WriteAbs(10, 11, "x", 0x1F);  // beneath the reading window

  EXPECT_TRUE(ReadKurse(q.app.cfg, q.dir.path(), q.app.pf, q.quiet, taken, At(2002, 12, 19, 18, 0)));
  EXPECT_DOUBLE_EQ(ByWkn(pf, "710000")->AktKurs, 44.2);
  EXPECT_DOUBLE_EQ(BySymbol(pf, "IBM")->AktKurs, 82.5);
  // Quotes.GER is named although the line of 555750 in it failed: one bad line does not keep a
  // file from being deleted.
  EXPECT_DOUBLE_EQ(ByWkn(pf, "975000")->AktKurs, 52.34);
  // Deleted by the caller once the quotes are stored; rate files always stay.
  EXPECT_EQ(taken, (TakenFiles{Path("Quotes.GER"), Path("Quotes.USA"), Path("975000.DFK")}));
  for (const char* f : {"Quotes.GER", "Quotes.USA", "USD.EUR", "975000.DFK"})
    EXPECT_TRUE(q.dir.Exists(f)) << f;
  EXPECT_EQ(q.con.OpenWindows(), 0);
  EXPECT_EQ(q.con.CellAt(10, 11), (Cell{'x', 0x1F}));
}

// On a weekday without any quote file there is nothing to store: the
// import sends no statement then.
TEST_F(CsvReaders, ReadKurseWithoutAnyFileHasNothingToStore) {
  AppendHolding(pf, "710000", "", "F", "EUR");
  pf.ShownDay = EncodeDate(2002, 12, 19);
  EXPECT_FALSE(ReadKurse(q.app.cfg, q.dir.path(), q.app.pf, q.quiet, taken, At(2002, 12, 19, 18, 0)));
  Put("Quotes.GER", "Quotes.GER");
  EXPECT_TRUE(ReadKurse(q.app.cfg, q.dir.path(), q.app.pf, q.quiet, taken, At(2002, 12, 19, 18, 0)));
}

TEST_F(CsvReaders, ReadKurseOnAWeekendDoesNothing) {
  AppendHolding(pf, "710000", "", "F", "EUR");
  Put("Quotes.GER", "Quotes.GER");
  q.app.cfg.KURSELOESCHEN = true;
  for (double day : {EncodeDate(2002, 12, 21), EncodeDate(2002, 12, 22)}) {
    // The portfolio's shown day decides, not the clock. 21 and 22 December 2002 are a Saturday and
    // a Sunday, and a quote file lying ready must be neither read nor named for deletion.
    pf.ShownDay = day;
    EXPECT_FALSE(ReadKurse(q.app.cfg, q.dir.path(), q.app.pf, q.quiet, taken));
    EXPECT_EQ(taken, TakenFiles{});
    EXPECT_EQ(pf.Aktien[1].AktKurs, 0);
    EXPECT_TRUE(q.dir.Exists("Quotes.GER"));
  }
  EXPECT_FALSE(IsWeekend(EncodeDate(2002, 12, 20)));
  // A time of day does not disturb the check: half a day added to the Saturday is its noon.
  EXPECT_TRUE(IsWeekend(EncodeDate(2002, 12, 21) + 0.5));
}

// The search starts at the given number and returns the first holding whose key matches, or 0. The
// key is WKN or symbol, followed by a dot and the exchange if there is one, so "710000" skips
// holding 1 and finds holding 2. Starting behind a match finds the next holding with the same key,
// and a start beyond the last holding, here 4 of 3, gives 0.
TEST(FindAktie, KeysInAnyLetterCase) {
  Portfolio pf;
  AppendHolding(pf, "710000", "dcx", "f", "EUR");
  AppendHolding(pf, "710000", "DCX", "", "EUR");
  AppendHolding(pf, "710000", "DCX", "F", "EUR");
  EXPECT_EQ(FindAktieWKN(pf, 1, "710000.F"), 1);
  EXPECT_EQ(FindAktieWKN(pf, 2, "710000.f"), 3);
  EXPECT_EQ(FindAktieWKN(pf, 1, "710000"), 2);
  EXPECT_EQ(FindAktieWKN(pf, 4, "710000"), 0);
  EXPECT_EQ(FindAktieSymbol(pf, 1, "DCX"), 2);
  EXPECT_EQ(FindAktieSymbol(pf, 1, "DCX.F"), 1);
}

}  // namespace
}  // namespace zintra
