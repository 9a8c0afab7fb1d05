/*
 * Checks how the body of a quote source's reply becomes a price, a time and the other fields, or
 * an error text for the user. Source descriptions are parsed from text, then saved or inline
 * bodies go to the reader with an HTTP status, a holding and a fixed present time, so no network
 * is involved. The holding supplies the currency that the answer is compared with. Times depend on
 * the process's time zone, which each test sets before it reads an answer.
 */
#include "quotes/source_answers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/dates.h"
#include "portfolio/model.h"
#include "quotes/quote_sources.h"
#include "support/fake_clock.h"

namespace zintra {
namespace {

// Binary mode keeps line ends and bytes as they were saved. A missing file fails the test here but
// still returns an empty body, so the reader's own error follows.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ZINTRA_SOURCE_DIR) + "/tests/fixtures/sources/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A German price table as a user would describe it.
constexpr const char* kTableSource =
    "[QUELLE tabelle]\n"
    "FORMAT html\n"
    "URL http://bank.example/kurse/{wkn}\n"
    "KURS Schluss|Kurs\n"
    "ZEIT Datum\n"
    "ZEITFORMAT dd.mm.yyyy\n"
    "UHRZEIT 17:30\n"
    "HOCH Tageshoch\n"
    "TIEF Tagestief\n"
    "VOLUMEN Umsatz\n"
    "DEZIMAL ,\n"
    "TAUSENDER .\n";

// Times of the answers are read in the zone of Frankfurt, whatever the machine's.
class SourceAnswers : public ::testing::Test {
 protected:
  // Runs before each test with the zone already set, since members are constructed first. A
  // description that does not parse ends the test before any source is looked up.
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(ParseQuoteSources(BuiltInQuoteSources(), "Kursquellen.Cfg.example", &builtIn_, &err));
    ASSERT_TRUE(ParseQuoteSources(kTableSource, "Kursquellen.Cfg", &table_, &err)) << err;
  }
  // Built-in sources win over the table source. The name must exist in one of the two, as the
  // result is dereferenced without a check.
  const QuoteSource& Source(const std::string& name) {
    const QuoteSource* s = builtIn_.Find(name);
    if (!s) s = table_.Find(name);
    return *s;
  }

  // Frankfurt is at UTC+1 on the January day used here, so the US close at 16:00 New York time is
  // 22:00 in the expected values.
  test::ScopedTimeZone zone_{"Europe/Berlin"};
  QuoteSources builtIn_, table_;
  // Monday evening after the US close.
  const double now_ = EncodeDate(2027, 1, 4) + EncodeTime(23, 0, 0);
};

TAktie Holding(const std::string& waehrung) {
  TAktie a;
  a.Symbol = "X";
  a.Waehrung = waehrung;
  return a;
}

TEST_F(SourceAnswers, ValidAnswersGiveEveryField) {
  // A zero or an empty text is the expected result where a source yields no such value: the table
  // source, for one, describes no previous price. Its page gives only a date, and the 17:30 comes
  // from UHRZEIT. The jump case rises from 10 to 16.3, which is +63 %: the quote is still
  // accepted, but with a note.
  struct Case {
    const char *source, *fixture, *waehrung;
    double kurs, vortag, hoch, tief, volumen, zeit;
    std::string currency, name, note;
  } cases[] = {
      {"yahoo", "yahoo_2023.json", "EUR", 176.42, 174.9, 0, 0, 0,
       EncodeDate(2027, 1, 4) + EncodeTime(17, 35, 0), "EUR", "", ""},
      {"yahoo", "yahoo_2024.json", "USD", 243.85, 250.42, 247.33, 241.82, 55740731,
       EncodeDate(2027, 1, 4) + EncodeTime(22, 0, 0), "USD", "Apple Inc.", ""},
      {"yahoo", "yahoo_gbp.json", "GBP", 0.7286, 0.721, 0.732, 0.719, 0,
       EncodeDate(2027, 1, 4) + EncodeTime(17, 35, 0), "GBP", "", ""},
      {"yahoo", "yahoo_jump.json", "EUR", 16.3, 10, 0, 0, 0, EncodeDate(2027, 1, 4) + EncodeTime(17, 35, 0),
       "EUR", "", "Kurssprung +63 % - Split?"},
      {"eodhd", "eodhd_realtime.json", "EUR", 176.42, 174.9, 177.3, 174.62, 1519222,
       EncodeDate(2027, 1, 4) + EncodeTime(17, 35, 0), "", "", ""},
      {"alphavantage", "alphavantage_quote.json", "USD", 222.65, 220.99, 223.4, 219.35, 3821411,
       EncodeDate(2027, 1, 4) + EncodeTime(22, 0, 0), "", "", ""},
      {"tabelle", "german_table.html", "EUR", 675, 0, 1677.8, 668.2, 12345,
       EncodeDate(2027, 1, 4) + EncodeTime(17, 30, 0), "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    QuoteAnswer a;
    std::string err;
    ASSERT_TRUE(ReadAnswer(Source(c.source), Fixture(c.fixture), 200, Holding(c.waehrung), now_, &a, &err))
        << err;
    EXPECT_DOUBLE_EQ(a.kurs, c.kurs);
    EXPECT_DOUBLE_EQ(a.vortag, c.vortag);
    EXPECT_DOUBLE_EQ(a.hoch, c.hoch);
    EXPECT_DOUBLE_EQ(a.tief, c.tief);
    EXPECT_DOUBLE_EQ(a.volumen, c.volumen);
    // Times are fractions of a day, so half a second is allowed for rounding.
    EXPECT_NEAR(a.zeit, c.zeit, 0.5 / 86400);
    EXPECT_EQ(a.waehrung, c.currency);
    EXPECT_EQ(a.name, c.name);
    EXPECT_EQ(a.note, c.note);
  }
}

// Failures come from different stages: the HTTP status, a body of the wrong format, a missing or
// unusable field, and a quote that contradicts the holding or the clock. The rate limit arrives
// with status 200 and can be told only from the body. The dollar answer that passes above fails
// here because the holding is in EUR. With the present at 23:00, quotes are allowed up to 00:00,
// so 01:00 is refused.
TEST_F(SourceAnswers, FailedAnswersSayWhyInTheSourcesWords) {
  struct Case {
    const char* source;
    std::string body;
    int status;
    const char* waehrung;
    std::string error;
  } cases[] = {
      {"yahoo", Fixture("yahoo_404.json"), 404, "EUR", "HTTP 404 - No data found, symbol may be delisted"},
      {"yahoo", Fixture("yahoo_429.txt"), 429, "EUR", "HTTP 429 - Edge: Too Many Requests"},
      {"yahoo", Fixture("consent_page.html"), 200, "EUR", "HTML-Seite statt JSON"},
      {"alphavantage", Fixture("alphavantage_limit.json"), 200, "USD",
       "We have detected your API key as XYZ and our standard API rate limit is 25 requests per "
       "day. Please subscribe to any of the premium plans at https://www.alphavantage.co/premium/ "
       "to instantly remove all daily rate limits."},
      {"yahoo", Fixture("yahoo_2024.json"), 200, "EUR", "W\x84hrung USD statt EUR"},
      {"yahoo", Fixture("yahoo_ahead.json"), 200, "EUR",
       "Zeit 05.01.2027 01:00 liegt mehr als eine Stunde voraus"},
      {"yahoo", Fixture("yahoo_zero.json"), 200, "EUR", "Kurs 0 ist kein g\x81ltiger Kurs"},
      {"yahoo", "{\"chart\":{\"result\":[{\"meta\":{}}],\"error\":null}}", 200, "EUR",
       "Feld KURS fehlt (/chart/result/0/meta/regularMarketPrice)"},
      {"yahoo", "{\"chart\":", 200, "EUR", "keine JSON-Antwort: {\"chart\":"},
      {"eodhd", "{\"code\":\"SAP.XETRA\",\"timestamp\":\"NA\",\"close\":\"NA\"}", 200, "EUR",
       "Feld KURS fehlt (/close)"},
      {"tabelle", "<html><body><p>Wartung</p></body></html>", 200, "EUR", "Feld KURS fehlt (Schluss|Kurs)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    QuoteAnswer a;
    // A marker value: it must survive, because the caller's answer may be written only when the
    // whole reply is accepted.
    a.kurs = 99;
    std::string err;
    EXPECT_FALSE(ReadAnswer(Source(c.source), c.body, c.status, Holding(c.waehrung), now_, &a, &err));
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(a.kurs, 99) << "nothing of a failed answer is handed on";
  }
}

TEST_F(SourceAnswers, EcbRateGivesTheFactor) {
  double factor = 0, zeit = 0;
  std::string err;
  ASSERT_TRUE(
      ReadFactorAnswer(Source("ecb"), Fixture("ecb_daily.xml"), 200, "USD", now_, &factor, &zeit, &err))
      << err;
  // The ECB states dollars per euro, while the factor turns dollars into euros, so it is the
  // reciprocal: 0.862664 belongs to a rate of about 1.1592.
  EXPECT_NEAR(factor, 0.862664, 5e-7);
  EXPECT_DOUBLE_EQ(zeit, EncodeDate(2027, 1, 4) + EncodeTime(16, 0, 0));
  {
    // The ECB's 16:00 is Frankfurt's, wherever the machine stands.
    test::ScopedTimeZone newYork("America/New_York");
    ASSERT_TRUE(
        ReadFactorAnswer(Source("ecb"), Fixture("ecb_daily.xml"), 200, "USD", now_, &factor, &zeit, &err));
    // 16:00 in Frankfurt is 15:00 UTC and thus 10:00 in New York: the result is in the machine's
    // local time, though the source's time is read in its own zone.
    EXPECT_DOUBLE_EQ(zeit, EncodeDate(2027, 1, 4) + EncodeTime(10, 0, 0));
  }
  // A currency that is not in the list is reported as a missing field, with the path as searched,
  // the currency already filled in.
  EXPECT_FALSE(
      ReadFactorAnswer(Source("ecb"), Fixture("ecb_daily.xml"), 200, "XAU", now_, &factor, &zeit, &err));
  EXPECT_EQ(err, "Feld KURS fehlt (//*[local-name()='Cube'][@currency='XAU']/@rate)");
  // An HTML page in place of XML gets its own message instead of a missing field.
  EXPECT_FALSE(
      ReadFactorAnswer(Source("ecb"), Fixture("consent_page.html"), 200, "USD", now_, &factor, &zeit, &err));
  EXPECT_EQ(err, "keine XML-Antwort: HTML-Seite");
}

}  // namespace
}  // namespace zintra

namespace zintra {
namespace {

// Sources of the user's own: CSV by header and by column, HTML by XPath.
constexpr const char* kOwnSources =
    "[QUELLE eodcsv]\nFORMAT csv\nURL http://x/\nKURS Close\nZEIT Date\nZEITFORMAT yyyy-mm-dd\n"
    "UHRZEIT 17:30\nHOCH High\nVOLUMEN Volume\nLEERWERTE null\n"
    "[QUELLE spalten]\nFORMAT csv\nURL http://x/\nKURS 2\nZEIT 1\nZEITFORMAT dd.mm.yyyy\n"
    "TRENNER ;\nDEZIMAL ,\nTAUSENDER .\n"
    "[QUELLE seite]\nFORMAT html\nURL http://x/\nKURS //td[@class='kurs']\n"
    "ZEIT (//time)[1]/@datetime\nZEITFORMAT iso\nDEZIMAL ,\n";

// This test does not use the fixture above, so it sets the zone itself; without it the UTC time of
// the HTML case would depend on the machine.
TEST(OwnSourceAnswers, CsvByHeaderOrColumnAndHtmlByXPath) {
  test::ScopedTimeZone zone("Europe/Berlin");
  QuoteSources qs;
  std::string err;
  ASSERT_TRUE(ParseQuoteSources(kOwnSources, "Kursquellen.Cfg", &qs, &err)) << err;
  const double now = EncodeDate(2027, 1, 4) + EncodeTime(23, 0, 0);
  // The first CSV has two rows, and the quote of 2027-01-04, the last and newest, is expected;
  // LEERWERTE makes its "null" volume a 0. The second has no header, so fields are column numbers
  // from 1, and without UHRZEIT the time is midnight. In the page, the blanks around 675,00 are
  // dropped, and 16:35 UTC becomes 17:35.
  struct Case {
    const char* source;
    std::string body;
    double kurs, hoch, volumen, zeit;
  } cases[] = {
      {"eodcsv",
       "Date,Open,High,Low,Close,Adjusted_close,Volume\n2026-12-30,1,2,0.5,1.5,1.5,100\n"
       "2027-01-04,1.5,2.5,1,2.25,2.25,null\n",
       2.25, 2.5, 0, EncodeDate(2027, 1, 4) + EncodeTime(17, 30, 0)},
      {"spalten", "04.01.2027;\"1.675,50\"\r\n", 1675.5, 0, 0, EncodeDate(2027, 1, 4)},
      {"seite",
       "<html><body><time datetime=\"2027-01-04T16:35:00Z\">heute</time>"
       "<table><tr><td class=\"kurs\">&nbsp;675,00 </td></tr></table></body></html>",
       675, 0, 0, EncodeDate(2027, 1, 4) + EncodeTime(17, 35, 0)},
  };
  TAktie holding;
  holding.Waehrung = "EUR";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // A fresh answer for each case, so that no field of the previous source can pass for a result.
    QuoteAnswer a;
    ASSERT_TRUE(ReadAnswer(*qs.Find(c.source), c.body, 200, holding, now, &a, &err)) << err;
    EXPECT_DOUBLE_EQ(a.kurs, c.kurs);
    EXPECT_DOUBLE_EQ(a.hoch, c.hoch);
    EXPECT_DOUBLE_EQ(a.volumen, c.volumen);
    EXPECT_NEAR(a.zeit, c.zeit, 0.5 / 86400);
  }
  QuoteAnswer a;
  // With a decimal comma and a point for thousands, a point after the comma is no valid number.
  // Simply dropping the points would have read it as 1.6755.
  EXPECT_FALSE(ReadAnswer(*qs.Find("spalten"), "04.01.2027;1,675.50\n", 200, holding, now, &a, &err));
  EXPECT_EQ(err, "KURS ist keine Zahl: 1,675.50");
  // A header alone holds no quote; the message repeats the start of the body so that the user sees
  // what came.
  EXPECT_FALSE(ReadAnswer(*qs.Find("eodcsv"), "Date,Close\n", 200, holding, now, &a, &err));
  EXPECT_EQ(err, "keine CSV-Zeile mit Werten: Date,Close");
}

}  // namespace
}  // namespace zintra
