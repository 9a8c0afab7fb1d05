/*
 * Feeds ReadHistory answers in JSON and CSV and compares the bars it extracts, or the error text
 * it reports. A HistoryShape tells it where times, prices and the zone are found in the answer;
 * the body and HTTP status come as plain arguments, so no network is involved. Bars turns a result
 * into text, which lets one comparison cover days, values and order together.
 */
#include "quotes/history_answers.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "support/history_fixture.h"

namespace zintra {
namespace {

// One line per bar: day, close, high, low, volume. %g drops trailing zeros, so 102.50 reads 102.5,
// and keeps six significant digits.
std::string Bars(const std::vector<HistoryBar>& bars) {
  std::string text;
  for (const HistoryBar& b : bars) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %g %g %g %g\n", DateIso(b.day).c_str(), b.close, b.high, b.low,
                  b.volume);
    text += line;
  }
  return text;
}

TEST(HistoryAnswers, ChartArraysGiveTradingDaysInTheExchangesZoneWithoutNullBars) {
  std::vector<HistoryBar> bars;
  std::string err;
  ASSERT_TRUE(ReadHistory(test::ChartShape(), test::HistoryFixture("chart_sap_de.json"), 200, &bars, &err))
      << err;
  // Both bars of 2026-12-29 are expected: reading does not merge bars of the same day.
  EXPECT_EQ(Bars(bars),
            "2026-12-21 100 101 99 1000\n"
            "2026-12-22 102 102.5 100.5 1200\n"
            "2026-12-28 51 51.5 50.5 5000\n"
            "2026-12-29 52 52.2 51 2000\n"
            "2026-12-29 52.5 52.8 51 2600\n"
            "2026-12-30 53 53.4 52.1 1800\n"
            "2027-01-04 54 54.2 53 700\n"
            "2027-01-05 55 55 55 0\n");
}

TEST(HistoryAnswers, CsvSourcesByColumnName) {
  std::vector<HistoryBar> bars;
  std::string err;
  ASSERT_TRUE(ReadHistory(test::EodhdShape(), test::HistoryFixture("eodhd_sap.csv"), 200, &bars, &err)) << err;
  EXPECT_EQ(Bars(bars),
            "2026-12-21 100 101 99 1000\n"
            "2026-12-22 102 102.5 100.5 1200\n"
            "2026-12-28 51 51.5 50.5 5000\n");
  // The same vector goes in again with three bars still in it. Finding three afterwards, not six,
  // shows that a read replaces the old content.
  ASSERT_TRUE(ReadHistory(test::EcbShape(), test::HistoryFixture("ecb_usd.csv"), 200, &bars, &err)) << err;
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(DateIso(bars[1].day), "2026-12-28");
  EXPECT_DOUBLE_EQ(bars[1].close, 1 / 1.05);  // EUR per dollar
}

// The trading date is the exchange's: a bar at 00:30 UTC opens the day in
// Tokyo and ends the previous one in New York.
TEST(HistoryAnswers, ZoneDecidesTheDayOfAUnixTime) {
  const std::string body = R"({"t":[1798590600],"c":[7.5]})";  // 2026-12-30 00:30 UTC
  struct Case {
    const char* zone;
    const char* day;
  } cases[] = {{"+09:00", "2026-12-30"}, {"-05:00", "2026-12-29"}, {"UTC", "2026-12-30"},
               {"Asia/Tokyo", "2026-12-30"}, {"America/New_York", "2026-12-29"}};
  // At +09:00 the bar falls at 09:30 on the 30th, at -05:00 at 19:30 on the 29th. Named zones must
  // agree with the fixed offsets; New York is at -05:00 in December.
  for (const Case& c : cases) {
    HistoryShape shape;
    shape.zeit = "/t";  // an array, walked as "/t/*"
    shape.kurs = "/c/*";
    shape.zone = c.zone;
    std::vector<HistoryBar> bars;
    std::string err;
    ASSERT_TRUE(ReadHistory(shape, body, 200, &bars, &err)) << c.zone << err;
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(DateIso(bars[0].day), c.day) << c.zone;
  }
}

TEST(HistoryAnswers, ArrayOfObjects) {
  HistoryShape shape;
  shape.zeit = "/data/*/date";
  shape.kurs = "/data/*/close";
  std::vector<HistoryBar> bars;
  std::string err;
  // The second object has a date but no close and is dropped without an error. The close may be a
  // quoted number, and values without a path in the shape come out as 0.
  ASSERT_TRUE(ReadHistory(shape, R"({"data":[{"date":"2026-12-28","close":"10.5"},{"date":"2026-12-29"}]})",
                          200, &bars, &err))
      << err;
  EXPECT_EQ(Bars(bars), "2026-12-28 10.5 0 0 0\n");
}

TEST(HistoryAnswers, FailuresInTheSourcesOwnWords) {
  // The status is put in front of the source's message only when it is not 200, as the first two
  // cases show with the same body. Row numbers count data rows, so the line after the CSV header
  // is row 1. Unequal numbers of times and prices fail as a whole, since pairing them up could put
  // a price on the wrong day. An unknown zone is reported even when the CSV has no rows.
  struct Case {
    HistoryShape shape;
    std::string body;
    int status;
    const char* err;
  } cases[] = {
      {test::ChartShape(), test::HistoryFixture("chart_not_found.json"), 404,
       "HTTP 404 - No data found, symbol may be delisted"},
      {test::ChartShape(), test::HistoryFixture("chart_not_found.json"), 200,
       "No data found, symbol may be delisted"},
      {test::ChartShape(), "<html>busy</html>", 200, "Verlauf: Antwort ist kein JSON"},
      {test::ChartShape(), R"({"chart":{"result":[{}]}})", 200,
       "Verlauf: Feld /chart/result/0/timestamp/* fehlt"},
      {test::ChartShape(), R"({"chart":{"result":[{"timestamp":[1],"meta":{"gmtoffset":0},
         "indicators":{"quote":[{"close":[1,2]}]}}]}})", 200, "Verlauf: 1 Zeiten, aber 2 Kurse"},
      {test::ChartShape(), R"({"chart":{"result":[{"timestamp":["gestern"],"meta":{"gmtoffset":0},
         "indicators":{"quote":[{"close":[1]}]}}]}})", 200, "Verlauf Zeile 1: Zeit nicht lesbar"},
      {test::EodhdShape(), "Date,Close\n2026-12-28,1x\n", 200, "Verlauf Zeile 1: Kurs nicht lesbar"},
      {test::EodhdShape(), "Date,Open\n2026-12-28,1\n", 200, "Verlauf: Spalte Close fehlt"},
      {test::EcbShape(), "No results found.\n", 404, "HTTP 404 - No results found."},
      {test::EcbShape(), "", 200, "Verlauf: Antwort ist leer"},
      {[] { auto s = test::EodhdShape(); s.zone = "../../etc/passwd"; return s; }(), "Date,Close\n", 200,
       "Verlauf: Zeitzone ../../etc/passwd unbekannt"},
  };
  for (const Case& c : cases) {
    std::vector<HistoryBar> bars;
    std::string err;
    EXPECT_FALSE(ReadHistory(c.shape, c.body, c.status, &bars, &err)) << c.err;
    EXPECT_EQ(err, c.err);
  }
}

}  // namespace
}  // namespace zintra
