/*
 * Checks the SQL text for a holding's row, the removal from the list in memory, and the storage
 * functions that insert, update, sell, delete and move rows in a test database. One sample holding
 * feeds both the text tests and the database tests, so a wrong column order shows up in the
 * literal statement as well as in the values read back. The functions under test write through db,
 * while the checks read through tdb.
 */
#include "portfolio/aktie_columns.h"
#include "storage/holding_store.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// The name holds both kinds of quotation marks to exercise the escaping. AktieID 7 appears in the
// update's condition, whereas an insert writes 0 and leaves the key to the database. DepotID stays
// unset, because the statements take the depot as an argument.
TAktie Sample() {
  TAktie a;
  a.AktieID = 7;
  a.WKN = "555750";
  a.Symbol = "DTE";
  a.Boerse = "F";
  a.Name = "Tante's \"AG\"";
  a.KaufKurs = 12.5;
  a.Waehrung = "EUR";
  a.Faktor = 1;
  a.Stueck = 100;
  a.KaufDatum = EncodeDate(2002, 12, 19);
  a.Gebuehr1 = 9.9;
  a.Gebuehr2 = 0.25;
  a.Gebuehr3 = 2;
  a.Dividende = 0.5;
  a.Beobachten = 1;
  return a;
}

TEST(HoldingStatements, InsertAndUpdateText) {
  EXPECT_EQ(AktieInsertSql(Sample(), 3),
            "insert into aktie values (0,3,'555750','DTE','F','Tante\\'s \\\"AG\\\"',12.5,'EUR',1,"
            "100,'2002-12-19',9.9,0.25,2,0.5,1)");
  EXPECT_EQ(AktieUpdateSql(Sample(), 3),
            "update aktie set DepotID = 3,WKN = '555750',Symbol = 'DTE',Boerse = 'F',"
            "Name = 'Tante\\'s \\\"AG\\\"',KaufKurs = 12.5,Waehrung = 'EUR',Faktor = 1,"
            "Stueck = 100,KaufDatum = '2002-12-19',Gebuehr1 = 9.9,Gebuehr2 = 0.25,"
            "Gebuehr3 = 2,Dividende = 0.5,Beobachten = 1 where aktieid=7");
}

TEST(HoldingStatements, RemoveAktieMovesTheRestUp) {
  Portfolio pf;
  pf.AktienAnzahl = 3;
  for (int i = 1; i <= 3; ++i) pf.Aktien[i].AktieID = i * 10;
  // Positions count from 1: removing position 2 from 10, 20, 30 leaves 10, 30, and the freed slot
  // 3 is cleared.
  RemoveAktie(pf, 2);
  EXPECT_EQ(pf.AktienAnzahl, 2);
  EXPECT_EQ(pf.Aktien[1].AktieID, 10);
  EXPECT_EQ(pf.Aktien[2].AktieID, 30);
  EXPECT_EQ(pf.Aktien[3].AktieID, 0);
  RemoveAktie(pf, 5);  // no such position
  EXPECT_EQ(pf.AktienAnzahl, 2);
  RemoveAktie(pf, 1);
  RemoveAktie(pf, 1);
  EXPECT_EQ(pf.AktienAnzahl, 0);
}

class HoldingStoreTest : public ::testing::Test {
 protected:
  test::TestDatabase tdb{"holding_store"};
  Database db;
  void SetUp() override { tdb.Connect(db); }
  std::string Col(const std::string& expr, int id) {
    return tdb.Scalar("select " + expr + " as v from aktie where aktieid = " + std::to_string(id));
  }
};

TEST_F(HoldingStoreTest, InsertGetsNewKeyAndUpdateRewritesEveryColumn) {
  TAktie a = Sample();
  const int first = InsertAktieRow(db, a, 2);
  const int second = InsertAktieRow(db, a, 4);
  EXPECT_GT(first, 0);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(Col("Name", first), "Tante's \"AG\"");
  EXPECT_EQ(Col("DepotID", second), "4");
  EXPECT_EQ(Col("KaufDatum", first), "2002-12-19");

  // The update finds its row by AktieID, so the key returned by the insert has to be put into the
  // holding first.
  a.AktieID = first;
  a.Name = "Neu";
  a.Stueck = 3.5;
  a.Beobachten = 0;
  UpdateAktieRow(db, a, 5);
  EXPECT_EQ(Col("concat(DepotID,'|',Name,'|',Stueck,'|',Beobachten)", first), "5|Neu|3.5|0");
  EXPECT_EQ(Col("Name", second), "Tante's \"AG\"");  // only its own row
}

TEST_F(HoldingStoreTest, SaleJournalsAndLowersCount) {
  // Selling all 100 leaves 0 and sets Beobachten in the stored row. With 60 left, or with -30
  // after selling more than is held, the flag stays 0.
  struct Case {
    double count;
    double left;
    const char* beobachten;
  } cases[] = {{100, 0, "1"}, {40, 60, "0"}, {130, -30, "0"}};
  for (const Case& c : cases) {
    TAktie a = Sample();
    a.Beobachten = 0;
    a.AktieID = InsertAktieRow(db, a, 1);
    StoreSale(db, a, c.count, 1234.5, EncodeDate(2003, 1, 2));
    EXPECT_EQ(a.Stueck, c.left);
    EXPECT_EQ(a.Beobachten, 0);  // the next load brings the stored value
    EXPECT_EQ(Col("concat(Stueck,'|',Beobachten)", a.AktieID),
              std::string(SqlReal(c.left)) + "|" + c.beobachten);
    // Each case adds a journal row, so the highest key picks the one just written.
    EXPECT_EQ(tdb.Scalar("select concat(Name,'|',Stueck,'|',Erloes,'|',Datum) as v from verkauft "
                         "order by VerkaufID desc limit 1"),
              "Tante's \"AG\"|" + SqlReal(c.count) + "|1234.5|2003-01-02");
  }
}

TEST_F(HoldingStoreTest, FailedSaleLeavesNoJournalRow) {
  TAktie a = Sample();
  a.AktieID = InsertAktieRow(db, a, 1);
  // With the table renamed the holding's row cannot be updated, while the journal table is still
  // there. The sale has to fail as a whole: no journal row, and the count in memory unchanged.
  tdb.Exec("alter table aktie rename to aktie_gone");
  EXPECT_THROW(StoreSale(db, a, 10, 5, EncodeDate(2003, 1, 2)), DbError);
  EXPECT_EQ(a.Stueck, 100);
  EXPECT_EQ(tdb.Scalar("select count(*) as v from verkauft"), "0");
}

TEST_F(HoldingStoreTest, DeleteKeepsQuotesMoveTakesThemAlong) {
  TAktie a = Sample(), b = Sample();
  a.AktieID = InsertAktieRow(db, a, 1);
  b.AktieID = InsertAktieRow(db, b, 1);
  // One quote for each holding. Both must still be there after one holding is deleted and the
  // other moved.
  for (int id : {a.AktieID, b.AktieID})
    tdb.Exec("insert into kurs values (0," + std::to_string(id) +
             ",1,1,'2003-01-02 17:00:00',1,0,1,1)");
  DeleteAktieRow(db, a);
  MoveAktieRow(db, b, 6);
  EXPECT_EQ(b.DepotID, 6);
  EXPECT_EQ(tdb.Scalar("select group_concat(AktieID) as v from aktie"), std::to_string(b.AktieID));
  EXPECT_EQ(Col("DepotID", b.AktieID), "6");
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs"), "2");
}

}  // namespace
}  // namespace zintra
