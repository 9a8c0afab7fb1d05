/*
 * Checks how rows of the tables aktie and kurs end up in the program state app.pf. A test inserts
 * holdings and quotes by SQL, runs a load and reads the slots of Aktien, which are filled from
 * index 1. LoadAktien fills one depot and adds the quote of ShownDay and the extremes of the
 * stored quotes, while LoadAllDepots takes the holdings of all depots without quotes. ShownDay and
 * the rows must be in place before the load.
 */
#include "storage/load.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "support/fake_clock.h"
#include "support/program_state.h"

namespace zintra {
namespace {

class LoadTest : public ::testing::Test, public test::DatabaseState {
 protected:
  LoadTest() : DatabaseState("load") {}
  const double day = EncodeDate(2002, 12, 19);

  void SetUp() override { app.pf.ShownDay = day; }
  // The id is inserted as 0 so that the database numbers the row itself; the first holding of a
  // test gets AktieID 1. Quote refers to these numbers, so the order of the calls matters.
  void Holding(int depot, const std::string& symbol, const std::string& boerse,
               const std::string& name = "Name") {
    tdb.Exec("insert into aktie values (0," + std::to_string(depot) + ",'W" + symbol + "','" +
             symbol + "','" + boerse + "','" + name +
             "',10.5,'EUR',1,100,'2002-01-02',5,1,2,0.5,0)");
  }
  // The table wants high and low before the price, the parameters have the price first.
  void Quote(int id, const std::string& time, double kurs, double hoch, double tief) {
    tdb.Exec("insert into kurs values (0," + std::to_string(id) + "," + SqlReal(hoch) + "," +
             SqlReal(tief) + ",'" + time + "'," + SqlReal(kurs) + ",1000,40,0.9)");
  }
};

TEST_F(LoadTest, DepotWithoutHoldings) {
  test::FakeClock clock("2026-12-31 23:59:59");
  LoadAktien(app.db, app.pf, 3);
  EXPECT_EQ(app.pf.AktienAnzahl, 0);
  EXPECT_EQ(app.pf.CurrentDepot, 3);
  // Without any quote MinDate falls back to the clock's day, with the time 23:59:59 cut off.
  EXPECT_EQ(app.pf.MinDate, EncodeDate(2026, 12, 31));
}

TEST_F(LoadTest, HoldingFieldsAndShownDayQuote) {
  Holding(1, "DTE", "F", std::string(70, 'N'));
  Quote(1, "2002-12-19 10:00:00", 41, 42, 40);
  // The latest quote of the shown day supplies price, day high and factor. HoechstKurs and
  // TiefstKurs look at all four rows: 55 comes from the day after, 0.005 from the day before.
  Quote(1, "2002-12-19 17:30:00", 44.2, 44.5, 43.1);
  Quote(1, "2002-12-18 17:30:00", 39, 39.5, 0.005);
  Quote(1, "2002-12-20 17:30:00", 50, 55, 49);  // later high still counts
  LoadAktien(app.db, app.pf, 1);
  ASSERT_EQ(app.pf.AktienAnzahl, 1);
  const TAktie& a = app.pf.Aktien[1];
  EXPECT_EQ(a.AktieID, 1);
  EXPECT_EQ(a.DepotID, 1);
  EXPECT_EQ(a.WKN, "WDTE");
  EXPECT_EQ(a.Boerse, "F");
  EXPECT_EQ(a.Name, std::string(60, 'N'));
  EXPECT_EQ(a.KaufKurs, 10.5);
  EXPECT_EQ(a.Stueck, 100);
  EXPECT_EQ(a.KaufDatum, EncodeDate(2002, 1, 2));
  EXPECT_EQ(a.Gebuehr1, 5);
  EXPECT_EQ(a.Dividende, 0.5);
  EXPECT_EQ(a.AktKurs, 44.2);
  EXPECT_EQ(a.TagHoch, 44.5);
  EXPECT_EQ(a.Faktor, 0.9);  // the quote's factor replaces the holding's
  EXPECT_EQ(a.HandelsVolumen, 1000);
  EXPECT_EQ(DateTimeIso(a.AktKursZeit), "2002-12-19 17:30:00");
  EXPECT_EQ(a.HoechstKurs, 55);
  EXPECT_EQ(DateTimeIso(a.HoechstKursZeit), "2002-12-20 17:30:00");
  EXPECT_EQ(a.TiefstKurs, 0.005);
  EXPECT_EQ(DateTimeIso(a.TiefstKursZeit), "2002-12-18 17:30:00");
  EXPECT_EQ(DateTimeIso(app.pf.MinDate), "2002-12-18 17:30:00");
}

TEST_F(LoadTest, TheShownDayRunsFromMidnightToMidnight) {
  Holding(1, "DTE", "F");
  Quote(1, "2002-12-19 00:00:00", 40, 40, 40);
  Quote(1, "2002-12-19 23:59:59", 41, 41, 41);
  Quote(1, "2002-12-20 00:00:00", 42, 42, 42);
  app.pf.ShownDay = day + 0.5;  // the time part of the shown day does not matter
  LoadAktien(app.db, app.pf, 1);
  EXPECT_EQ(app.pf.Aktien[1].AktKurs, 41);
  // With 41 gone, the quote at exactly 00:00:00 counts, while 42 at the next midnight still stays
  // out.
  tdb.Exec("delete from kurs where AktKurs = 41");
  LoadAktien(app.db, app.pf, 1);
  EXPECT_EQ(app.pf.Aktien[1].AktKurs, 40);
}

TEST_F(LoadTest, NoQuoteOnShownDayButStoredQuotesCountForMinDate) {
  Holding(2, "AAA", "F");
  Quote(1, "2002-12-10 12:00:00", 41, 42, 0);
  LoadAktien(app.db, app.pf, 2);
  const TAktie& a = app.pf.Aktien[1];
  // The price 41 of nine days earlier is not carried forward, nor is its factor 0.9.
  EXPECT_EQ(a.AktKurs, 0);
  EXPECT_EQ(a.AktKursZeit, 0);
  EXPECT_EQ(a.Faktor, 1);
  EXPECT_EQ(DateTimeIso(app.pf.MinDate), "2002-12-10 12:00:00");
}

TEST_F(LoadTest, LowIsZeroWithLoadTimeWhenEveryLowIsZero) {
  Holding(1, "AAA", "F");
  Quote(1, "2002-12-19 12:00:00", 41, 42, 0);
  // The clock must be set before the load, which stamps a missing low with the current time.
  test::FakeClock clock("2027-01-04 10:00:00");
  LoadAktien(app.db, app.pf, 1);
  EXPECT_EQ(app.pf.Aktien[1].TiefstKurs, 0);
  EXPECT_EQ(DateTimeIso(app.pf.Aktien[1].TiefstKursZeit), "2027-01-04 10:00:00");
}

TEST_F(LoadTest, AllDepotsWithoutQuotesOrderedBySymbolAndExchange) {
  Holding(2, "BBB", "F");
  Holding(1, "AAA", "F");
  Holding(3, "AAA", "BE");
  Quote(1, "2002-12-19 12:00:00", 41, 42, 40);
  // A marker value: this load must leave MinDate as it was.
  app.pf.MinDate = 123;
  LoadAllDepots(app.db, app.pf);
  ASSERT_EQ(app.pf.AktienAnzahl, 3);
  EXPECT_EQ(app.pf.CurrentDepot, 0);
  // Symbol decides first, then exchange: AAA/BE, AAA/F, BBB/F.
  EXPECT_EQ(app.pf.Aktien[1].DepotID, 3);
  EXPECT_EQ(app.pf.Aktien[2].DepotID, 1);
  EXPECT_EQ(app.pf.Aktien[3].DepotID, 2);
  EXPECT_EQ(app.pf.Aktien[1].AktKurs, 0);
  EXPECT_EQ(app.pf.MinDate, 123);
}

// A depot filled past the holding form's limit by other means is loaded
// whole, by both loads, and nothing is left out.
TEST_F(LoadTest, MoreThan500HoldingsAreAllLoaded) {
  // Padding to four digits makes the text order equal the number order, so slot 503 must hold
  // "0503".
  tdb.Exec("insert into aktie (DepotID, Symbol) select 1, lpad(seq, 4, '0') from seq_1_to_503");
  for (bool oneDepot : {false, true}) {
    if (oneDepot)
      LoadAktien(app.db, app.pf, 1);
    else
      LoadAllDepots(app.db, app.pf);
    ASSERT_EQ(app.pf.AktienAnzahl, 503) << oneDepot;
    EXPECT_EQ(app.pf.Aktien[1].Symbol, "0001") << oneDepot;
    EXPECT_EQ(app.pf.Aktien[503].Symbol, "0503") << oneDepot;
  }
}

TEST_F(LoadTest, ReloadClearsOldSlots) {
  Holding(1, "AAA", "F");
  Holding(1, "BBB", "F");
  LoadAktien(app.db, app.pf, 1);
  tdb.Exec("delete from aktie where Symbol='BBB'");
  LoadAktien(app.db, app.pf, 1);
  EXPECT_EQ(app.pf.AktienAnzahl, 1);
  // The slot past the new count held BBB after the first load and must not keep it.
  EXPECT_TRUE(app.pf.Aktien[2].Symbol.empty());
}

}  // namespace
}  // namespace zintra
