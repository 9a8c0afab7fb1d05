// A transaction whose commit reached the server but whose answer was lost is
// not applied a second time by the repeat after the reconnect.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "base/dates.h"
#include "portfolio/aktie_columns.h"
#include "portfolio/model.h"
#include "storage/database.h"
#include "storage/depot_table.h"
#include "storage/holding_store.h"
#include "storage/sql_import.h"
#include "support/answer_drop_proxy.h"
#include "support/main_screen_env.h"
#include "support/scoped_env.h"
#include "support/test_env.h"

namespace zintra {
namespace {

TAktie Holding() {
  TAktie a;
  a.WKN = "716460";
  a.Name = "SAP";
  a.Faktor = 1;
  a.Stueck = 100;
  a.KaufDatum = EncodeDate(2002, 12, 19);
  return a;
}

// db_ talks to the server through a proxy that can swallow one chosen answer, while the
// expectations are read through tdb_.
class AppliedOnceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viaProxy_.emplace("MYSQL_UNIX_PORT", proxy_.socket());
    tdb_.Connect(db_);
  }
  std::string Rows(const std::string& sql) { return tdb_.Scalar(sql); }

  test::TestDatabase tdb_{"applied_once"};
  // Reads the variable while the fixture is built, so it still gets the real server's socket;
  // SetUp then points the variable at the proxy.
  test::AnswerDropProxy proxy_{std::getenv("MYSQL_UNIX_PORT")};
  // Optional so that the override can wait for SetUp. Declared after proxy_, it is destroyed
  // before the proxy whose socket it names.
  std::optional<test::ScopedEnv> viaProxy_;
  test::TempProgramDir dir_;
  Database db_;
};

TEST_F(AppliedOnceTest, AnAnswerLostAfterOrBeforeTheCommitAddsTheRowsOnce) {
  const TAktie held = Holding();
  tdb_.Exec(AktieInsertSql(held, 1));
  // The one holding that the clean-up between the rounds spares, because the sale needs an
  // existing row.
  const int heldId = std::stoi(Rows("select max(AktieID) as v from aktie"));
  dir_.Write("import.Sql", test::ExportLine("111111", "Eingelesen") + "\r\n");
  const struct {
    const char* what;
    std::function<void(Database&)> write;
    const char* check;  // a count that one application makes 1
  } writes[] = {
      {"purchase",
       [](Database& db) { InsertAktieRow(db, Holding(), 2); },
       "select count(*) as v from aktie where DepotID = 2"},
      {"sale",
       [&](Database& db) {
         TAktie a = held;
         a.AktieID = heldId;
         // Selling 40 of 100 once gives one row in verkauft and 60 left, "1/60"; applied twice it
         // would be "2/20".
         StoreSale(db, a, 40, 500, EncodeDate(2003, 1, 2));
       },
       "select concat(count(*), '/', (select Stueck from aktie where Stueck < 100)) as v from verkauft"},
      {"import",
       [&](Database& db) {
         std::string error;
         EXPECT_TRUE(ImportSqlFile(db, dir_.path() + "import.Sql", 3, &error)) << error;
       },
       "select count(*) as v from aktie where DepotID = 3"},
      {"default depot",
       [](Database& db) {
         // The table depot was emptied before, so loading has to store the default depot itself.
         Portfolio pf;
         LoadDepots(db, pf);
       },
       "select count(*) as v from depot"},
  };
  // In the order of writes; both are indexed with k.
  const std::string expected[] = {"1", "1/60", "1", "1"};
  // The lost answer of the commit (the work is done) and of a statement
  // before it (the server rolls the work back).
  for (const bool afterCommit : {true, false}) {
    for (size_t k = 0; k < std::size(writes); ++k) {
      SCOPED_TRACE(std::string(writes[k].what) + (afterCommit ? ", commit's answer lost" : ", earlier answer lost"));
      // Back to the same start for each round: only the held row remains, and its Stueck returns
      // from 60 to 100 after a sale. This happens before the proxy is armed, so no clean-up
      // statement can use up the drop.
      tdb_.Exec("delete from aktie where AktieID <> " + std::to_string(heldId));
      tdb_.Exec("delete from verkauft");
      tdb_.Exec("delete from depot");
      tdb_.Exec("update aktie set Stueck = 100");
      // The proxy's count runs on over the rounds, so the difference counts. Without this check a
      // write that never sent the statement would pass with no answer lost.
      const int dropped = proxy_.Dropped();
      proxy_.DropAnswerTo(afterCommit ? "commit" : "start transaction");
      writes[k].write(db_);
      EXPECT_EQ(proxy_.Dropped(), dropped + 1);
      EXPECT_EQ(Rows(writes[k].check), expected[k]);
    }
  }
}

TEST_F(AppliedOnceTest, ThePurchaseGetsTheKeyOfItsOneRow) {
  proxy_.DropAnswerTo("commit");
  const int id = InsertAktieRow(db_, Holding(), 2);
  EXPECT_EQ(proxy_.Dropped(), 1);
  // group_concat lists the keys of all rows, so a second row would show as "1,2" and differ from
  // the returned key.
  EXPECT_EQ(Rows("select group_concat(AktieID) as v from aktie"), std::to_string(id));
}

}  // namespace
}  // namespace zintra
