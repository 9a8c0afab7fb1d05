#include "storage/quote_import.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "storage/load.h"
#include "support/fake_clock.h"
#include "support/quote_env.h"

namespace zintra {
namespace {

double At(int y, int m, int d, int h, int mi) { return EncodeDate(y, m, d) + EncodeTime(h, mi, 0); }

struct StoreKurseTest : ::testing::Test {
  test::TestDatabase tdb{"store_quotes"};
  test::QuoteApp q;
  App& app = q.app;

  void SetUp() override {
    tdb.Configure(app.cfg);
    tdb.Connect(app.db);
    tdb.Exec("insert into aktie (DepotID, WKN, Boerse, Waehrung) values (1,'710000','F','EUR')");
    tdb.Exec("insert into aktie (DepotID, WKN, Boerse, Waehrung) values (2,'519000','F','EUR')");
  }
  // Holding of position i after loading every depot (ordered by symbol, exchange).
  TAktie& Load(int i) {
    LoadAllDepots(app.db, app.pf);
    return app.pf.Aktien[i];
  }
  void SetQuote(TAktie& a, double t, double kurs) {
    a.AktKursZeit = t;
    a.AktKurs = kurs;
    a.TagHoch = kurs + 0.3;
    a.TagTief = kurs - 1.1;
    a.Vortag = kurs - 0.3;
    a.HandelsVolumen = 1520;
    a.Faktor = 1;
  }
  std::string Rows(int aktieId) {
    return tdb.Scalar(
        "select group_concat(concat(AktKursZeit, '=', AktKurs) order by AktKursZeit separator ' ') "
        "as v from kurs where aktieid = " + std::to_string(aktieId));
  }
};

// The server keeps its own zone; the program's quote times are local. The
// session compares them on the program's clock, east or west of the server.
TEST_F(StoreKurseTest, FreshQuotesAreStoredInAZoneEastOrWestOfTheServer) {
  for (const char* zone : {"UTC-5", "UTC+5"}) {  // POSIX: five hours east, five hours west of UTC
    SCOPED_TRACE(zone);
    test::ScopedTimeZone inZone(zone);
    tdb.Exec("delete from kurs");
    Database db;
    tdb.Connect(db);
    LoadAllDepots(db, app.pf);
    ASSERT_EQ(app.pf.AktienAnzahl, 2);
    for (int i = 1; i <= app.pf.AktienAnzahl; ++i) SetQuote(app.pf.Aktien[i], Now() - 1.0 / 1440, 10 + i);
    StoreKurse(db, app.pf);
    EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs"), "2");
  }
}

TEST_F(StoreKurseTest, FirstQuoteAndTheZeroRowOfAHoldingWithoutQuote) {
  TAktie& a = Load(1);
  SetQuote(a, At(2002, 12, 19, 17, 35), 44.2);
  a.TagHoch = 44.5;
  a.TagTief = 43.1;
  a.Vortag = 43.9;
  const int idA = a.AktieID, idB = app.pf.Aktien[2].AktieID;
  StoreKurse(app.db, app.pf);
  EXPECT_EQ(tdb.Scalar("select concat_ws(',', AktieID, TagHoch, TagTief, AktKursZeit, AktKurs, "
                       "HandelsVolumen, Vortag, Faktor) as v from kurs where aktieid = " +
                       std::to_string(idA)),
            std::to_string(idA) + ",44.5,43.1,2002-12-19 17:35:00,44.2,1520,43.9,1");
  EXPECT_EQ(tdb.Scalar("select concat_ws(',', TagHoch, TagTief, AktKursZeit, AktKurs, "
                       "HandelsVolumen, Vortag, Faktor) as v from kurs where aktieid = " +
                       std::to_string(idB)),
            "0,0,1899-12-30 00:00:00,0,0,0,1");  // Faktor is the holding's own
}

TEST_F(StoreKurseTest, LaterQuoteReplacesTheDayEqualAndOlderOnesAreNotStored) {
  TAktie& a = Load(1);
  const int id = a.AktieID;
  SetQuote(a, At(2002, 12, 18, 17, 30), 40);
  StoreKurse(app.db, app.pf);
  SetQuote(a, At(2002, 12, 19, 12, 0), 43);
  StoreKurse(app.db, app.pf);
  SetQuote(a, At(2002, 12, 19, 17, 35), 44.2);
  StoreKurse(app.db, app.pf);
  EXPECT_EQ(Rows(id), "2002-12-18 17:30:00=40 2002-12-19 17:35:00=44.2");

  const std::string maxId = tdb.Scalar("select max(KursID) as v from kurs");
  StoreKurse(app.db, app.pf);  // the same file read again
  EXPECT_EQ(tdb.Scalar("select max(KursID) as v from kurs"), maxId);

  SetQuote(a, At(2002, 12, 17, 17, 0), 39);  // an old file: its day has no row
  StoreKurse(app.db, app.pf);
  EXPECT_EQ(Rows(id), "2002-12-18 17:30:00=40 2002-12-19 17:35:00=44.2");
}

// "The future" is after the program's clock, whatever the server's says.
TEST_F(StoreKurseTest, FutureQuoteSurvivesOnlyForTheLastHolding) {
  struct Case {
    const char* clock;
    const char* quoteTime;
    const char* firstKept;
  } cases[] = {
      {"2002-12-19 17:00:00", "2002-12-20 17:00:00", "0"},  // a day ahead of the program
      {"2002-12-21 09:00:00", "2002-12-20 17:00:00", "1"},  // yesterday, though years behind the server
      {"2099-12-30 09:00:00", "2099-12-29 17:00:00", "1"},  // yesterday, years ahead of the server
  };
  LoadAllDepots(app.db, app.pf);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    tdb.Exec("delete from kurs");
    test::FakeClock clock(c.clock);
    SetQuote(app.pf.Aktien[1], test::DateTimeOf(c.quoteTime), 1);
    SetQuote(app.pf.Aktien[2], test::DateTimeOf(c.quoteTime), 2);
    StoreKurse(app.db, app.pf);
    EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs where aktieid = " +
                         std::to_string(app.pf.Aktien[1].AktieID)),
              c.firstKept);
    EXPECT_EQ(tdb.Scalar("select AktKurs as v from kurs where aktieid = " +
                         std::to_string(app.pf.Aktien[2].AktieID)),
              "2");
  }
}

TEST_F(StoreKurseTest, ReplacingTheDayIsOneTransaction) {
  TAktie& a = Load(1);
  const int id = a.AktieID;
  SetQuote(a, At(2002, 12, 19, 12, 0), 43);
  StoreKurse(app.db, app.pf);
  tdb.Exec("create trigger kurs_refuse before insert on kurs for each row "
           "begin if new.AktKurs = 666 then signal sqlstate '45000' set message_text = 'no'; "
           "end if; end");
  SetQuote(a, At(2002, 12, 19, 17, 35), 666);
  EXPECT_THROW(StoreKurse(app.db, app.pf), DbError);
  EXPECT_EQ(Rows(id), "2002-12-19 12:00:00=43");  // the delete went back with the insert
}

// One transaction for the whole import: a failure stores nothing, so the
// next import stores every quote.
TEST_F(StoreKurseTest, AFailedImportStoresNothing) {
  LoadAllDepots(app.db, app.pf);
  const int idA = app.pf.Aktien[1].AktieID, idB = app.pf.Aktien[2].AktieID;
  SetQuote(app.pf.Aktien[1], At(2002, 12, 19, 17, 35), 44.2);
  SetQuote(app.pf.Aktien[2], At(2002, 12, 19, 17, 35), 666);
  tdb.Exec("create trigger kurs_refuse before insert on kurs for each row "
           "begin if new.AktKurs = 666 then signal sqlstate '45000' set message_text = 'no'; "
           "end if; end");
  EXPECT_THROW(StoreKurse(app.db, app.pf), DbError);
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs"), "0");
  tdb.Exec("drop trigger kurs_refuse");
  StoreKurse(app.db, app.pf);
  EXPECT_EQ(Rows(idA), "2002-12-19 17:35:00=44.2");
  EXPECT_EQ(Rows(idB), "2002-12-19 17:35:00=666");
}

}  // namespace
}  // namespace zintra
