/*
 * Checks how downloaded quotes are stored together with their source, and how that source is found
 * again. The fixture fills the database and loads the holdings; a test then changes price and time
 * on the holdings in memory and passes StoreSourcedQuotes a list of holding id, source and fetch
 * time. Results are read back by SQL over kurs and kursquelle, joined by KursID, and through
 * QuoteOriginOf.
 */
#include "storage/source_quotes.h"

#include <gtest/gtest.h>

#include "storage/load.h"
#include "support/fake_clock.h"
#include "support/quote_env.h"

namespace zintra {
namespace {

// Members are built in the order written: app refers into q and has to come after it.
struct SourceQuotesTest : ::testing::Test {
  test::TestDatabase tdb{"source_quotes"};
  test::QuoteApp q;
  App& app = q.app;
  test::FakeClock clock{std::string(test::kMonday) + " 18:00:00"};

  void SetUp() override {
    tdb.Configure(app.cfg);
    tdb.Connect(app.db);
    tdb.Exec("insert into aktie (DepotID, WKN, Symbol, Boerse, Waehrung) values (1,'716460','SAP','DE','EUR')");
    tdb.Exec("insert into aktie (DepotID, WKN, Symbol, Boerse, Waehrung) values (1,'865985','AAPL','US','USD')");
    // SAP's stored quote is Monday noon's; AAPL has none yet.
    tdb.Exec("insert into kurs (AktieID, AktKursZeit, AktKurs, Faktor) values (1, '2027-01-04 12:00:00', 230, 1)");
    // Loading comes after the inserts, or the portfolio would lack the holdings the tests change.
    LoadAllDepots(app.db, app.pf);
  }
  // Positions run from 1 to AktienAnzahl inclusive. An unknown id throws, so a test cannot go on
  // with the wrong holding.
  TAktie& Holding(int32_t id) {
    for (int i = 1; i <= app.pf.AktienAnzahl; ++i)
      if (app.pf.Aktien[i].AktieID == id) return app.pf.Aktien[i];
    throw std::runtime_error("no holding");
  }
  // Lists each quote that has a source, as in "2 180.5 eodhd 2027-01-04 17:50:00". The inner join
  // leaves out quotes without one.
  std::string Origins() {
    return tdb.Scalar(
        "select group_concat(concat(k.AktieID, ' ', k.AktKurs, ' ', q.Quelle, ' ', q.Abruf) order by k.AktieID "
        "separator ', ') as v from kursquelle q join kurs k on k.KursID = q.KursID");
  }
};

TEST_F(SourceQuotesTest, EachNewQuoteNamesItsSourceAndAnOlderAnswerChangesNothing) {
  const double fetched = test::DateTimeOf("2027-01-04 17:50:00");
  Holding(1).AktKurs = 228;  // older than the stored quote: not stored
  Holding(1).AktKursZeit = test::DateTimeOf("2027-01-04 11:00:00");
  Holding(2).AktKurs = 180.5;
  Holding(2).AktKursZeit = test::DateTimeOf("2027-01-04 17:30:00");
  Holding(2).Faktor = 0.86;
  // Holding 1 is in the list too, but its 11:00 quote loses to the stored one of 12:00, so it gets
  // neither a new row nor a source.
  StoreSourcedQuotes(app.db, app.pf, {{1, "yahoo", fetched}, {2, "eodhd", fetched}});
  EXPECT_EQ(Origins(), "2 180.5 eodhd 2027-01-04 17:50:00");
  EXPECT_EQ(tdb.Scalar("select group_concat(AktKurs order by KursID) as v from kurs"), "230,180.5");

  // The lookup takes the time of the quote, 17:30, not the time of the fetch, 17:50.
  auto origin = QuoteOriginOf(app.db, 2, test::DateTimeOf("2027-01-04 17:30:00"));
  ASSERT_TRUE(origin);
  EXPECT_EQ(origin->source, "eodhd");
  EXPECT_DOUBLE_EQ(origin->fetched, fetched);
  EXPECT_FALSE(QuoteOriginOf(app.db, 1, test::DateTimeOf("2027-01-04 12:00:00")));  // typed, not downloaded
}

TEST_F(SourceQuotesTest, ANewerQuoteOfTheSameDayReplacesTheRowAndItsSource) {
  Holding(1).AktKurs = 231;
  // 17:35 is later than the stored 12:00 of the same day, so 231 takes over from 230.
  Holding(1).AktKursZeit = test::DateTimeOf("2027-01-04 17:35:00");
  StoreSourcedQuotes(app.db, app.pf, {{1, "yahoo", test::DateTimeOf("2027-01-04 17:40:00")}});
  EXPECT_EQ(Origins(), "1 231 yahoo 2027-01-04 17:40:00");
  const auto origin = QuoteOriginOf(app.db, 1, test::DateTimeOf("2027-01-04 17:35:00"));
  ASSERT_TRUE(origin);
  EXPECT_EQ(origin->source, "yahoo");
}

}  // namespace
}  // namespace zintra
