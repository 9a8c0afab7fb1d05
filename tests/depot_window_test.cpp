/*
 * Runs the depot list, the storage of depot names and the SQL import against a test database and a
 * screen kept in memory. A test puts rows into the tables and queues keys and text in env, then
 * calls the function that reads this queue, so the queue must also contain the key that closes the
 * window. Results are checked in the slots of app.pf, in the tables through SQL and in screen
 * snapshots. Two derived fixtures add the rows that deletions and imports start from.
 */
#include "ui/depot_window.h"

#include <gtest/gtest.h>

#include "portfolio/sql_text.h"
#include "storage/depot_table.h"
#include "storage/load.h"
#include "support/main_screen_env.h"
#include "storage/sql_import.h"
#include "ui/import_dialog.h"

namespace zintra {
namespace {

const Key kUp = ExtKey(keys::kUp), kDown = ExtKey(keys::kDown), kDel = ExtKey(keys::kDel),
          kEnter = CharKey(keys::kEnter), kEsc = CharKey(keys::kEsc);

using test::ExportLine;

class DepotsTest : public ::testing::Test {
 protected:
  test::ScreenEnv env{"depots"};
  App& app = env.app;

  // The argument is pasted in behind "from", so it may be a bare table name or a table with its
  // where clause. The count comes back as text, hence the comparisons with strings.
  std::string Count(const std::string& where) {
    return env.tdb.Scalar("select count(*) as v from " + where);
  }
  // Text of the whole snapshot k, rows joined, to look for a message in it.
  std::string Snapshot(size_t k) {
    std::string all;
    for (int y = 1; y <= 25; ++y) all += env.SnapshotRow(k, y) + "\n";
    return all;
  }
};

TEST_F(DepotsTest, LoadDepotsCreatesTheDefaultDepotInAnEmptyTable) {
  app.pf.Depots[4].Name = "stale";
  LoadDepots(app.db, app.pf);
  EXPECT_EQ(app.pf.Depots[1].Name, "Standard");
  for (int k = 2; k <= 9; ++k) EXPECT_EQ(app.pf.Depots[k].Name, "") << k;
  EXPECT_EQ(Count("depot"), "1");
  EXPECT_EQ(env.tdb.Scalar("select concat(ID,',',Nummer,',',Name) as v from depot"), "1,1,Standard");
}

TEST_F(DepotsTest, LoadDepotsGivesTheRowsInNumberOrderToTheSlots) {
  // A 0 as ID lets the server number the rows itself, so here ID 1 belongs to number 2 and ID 2 to
  // number 1. Loading in ID order would put Zweites into slot 1.
  env.tdb.Exec("insert into depot values (0,2,'Zweites'),(0,1,'Erstes'),(0,3,'')");
  env.tdb.Exec("insert into depot values (0,4," + SqlQuote(std::string(50, 'x')) + ")");
  LoadDepots(app.db, app.pf);
  EXPECT_EQ(app.pf.Depots[1].Name, "Erstes");
  EXPECT_EQ(app.pf.Depots[2].Name, "Zweites");
  EXPECT_EQ(app.pf.Depots[3].Name, "");
  EXPECT_EQ(app.pf.Depots[4].Name, std::string(40, 'x'));
  EXPECT_EQ(app.pf.Depots[4].Nummer, 4);
  EXPECT_EQ(Count("depot"), "4");
}

TEST_F(DepotsTest, SaveDepotsWritesNineRows) {
  env.tdb.Exec("insert into depot values (0,1,'alt')");
  env.NameDepot(3, "Tante's Depot");
  SaveDepots(app.db, app.pf);
  EXPECT_EQ(Count("depot"), "9");
  EXPECT_EQ(env.tdb.Scalar("select group_concat(Nummer order by ID) as v from depot"), "1,2,3,4,5,6,7,8,9");
  EXPECT_EQ(env.tdb.Scalar("select Name as v from depot where Nummer=3"), "Tante's Depot");
  EXPECT_EQ(env.tdb.Scalar("select Name as v from depot where Nummer=1"), "Standard");
  EXPECT_EQ(env.tdb.Scalar("select Name as v from depot where Nummer=9"), "");
}

TEST_F(DepotsTest, SaveDepotsThatFailsHalfwayLeavesTheOldTable) {
  env.tdb.Exec("insert into depot values (0,1,'alt1'),(0,2,'alt2')");
  // Refuses just the insert of number 5. A save that takes the slots in order has replaced alt1
  // and alt2 and added 3 and 4 by then, so the old names can stand there only after a rollback.
  env.tdb.Exec(
      "create trigger depot_fails before insert on depot for each row "
      "if new.Nummer = 5 then signal sqlstate '45000' set message_text = 'disk gone'; end if");
  EXPECT_THROW(SaveDepots(app.db, app.pf), DbError);
  EXPECT_EQ(env.tdb.Scalar("select group_concat(Name order by Nummer) as v from depot"), "alt1,alt2");
}

TEST_F(DepotsTest, SaveDepotsWritesOnlyTheRowsThatChanged) {
  // Rows of another client: a name with the euro sign, which CP850 lacks,
  // and rows beyond the ninth.
  env.tdb.Exec("insert into depot values (0,1,'Standard'),(0,2,concat(_utf8mb4 X'E282AC', ' Depot')),"
               "(0,3,'Drei')");
  for (int k = 4; k <= 11; ++k)
    env.tdb.Exec("insert into depot values (0," + SqlInt(k) + ",'Rest " + std::to_string(k) + "')");
  // Takes in the ID and the bytes of the name: a row deleted and inserted again would show by its
  // new ID, a replaced character by its hex code.
  const std::string table =
      "select group_concat(concat(ID, ':', Nummer, ':', hex(Name)) order by Nummer) as v from depot";
  const std::string before = env.tdb.Scalar(table);
  LoadDepots(app.db, app.pf);
  EXPECT_EQ(app.pf.Depots[2].Name, "? Depot");
  // Slot 2 now holds a question mark for the euro sign. That difference from the stored name is
  // not an edit, and writing the slot back would destroy the real character.
  SaveDepots(app.db, app.pf);
  EXPECT_EQ(env.tdb.Scalar(table), before);

  app.pf.Depots[3].Name = "Neu";
  app.pf.Depots[5].Name = "";
  SaveDepots(app.db, app.pf);
  EXPECT_EQ(Count("depot"), "11");
  EXPECT_EQ(env.tdb.Scalar("select group_concat(Name order by Nummer separator '|') as v from depot "
                           "where Nummer <> 2"),
            "Standard|Neu|Rest 4||Rest 6|Rest 7|Rest 8|Rest 9|Rest 10|Rest 11");
  EXPECT_EQ(env.tdb.Scalar("select hex(Name) as v from depot where Nummer = 2"), "E282AC204465706F74");
  // The two lists agree only if the IDs rise with the numbers, so no row was removed and added
  // again at the end.
  EXPECT_EQ(env.tdb.Scalar("select group_concat(ID order by Nummer) as v from depot"),
            env.tdb.Scalar("select group_concat(ID order by ID) as v from depot"));
}

// Slot k is row k in number order; what the run writes keeps it so.
TEST_F(DepotsTest, SaveDepotsNumbersTheSlotsOneToNine) {
  env.tdb.Exec("insert into depot values (0,1,'Eins'),(0,2,concat(_utf8mb4 X'E282AC', ' Zwei')),(0,5,'Drei')");
  LoadDepots(app.db, app.pf);
  EXPECT_EQ(app.pf.Depots[3].Name, "Drei");
  // Slots are filled by position, so the row numbered 5 sits in slot 3, and the save has to
  // renumber it to 3. Left at 5, it would stand behind new rows 3 and 4 and come back in another
  // slot at the next load.
  SaveDepots(app.db, app.pf);
  EXPECT_EQ(env.tdb.Scalar("select group_concat(concat(Nummer, ':', hex(Name)) order by Nummer separator '|') "
                           "as v from depot"),
            "1:45696E73|2:E282AC205A776569|3:44726569|4:|5:|6:|7:|8:|9:");
  app.pf.Depots[3].Name = "Dritte";
  app.pf.Depots[4].Name = "Vier";
  SaveDepots(app.db, app.pf);
  LoadDepots(app.db, app.pf);
  EXPECT_EQ(app.pf.Depots[3].Name, "Dritte");
  EXPECT_EQ(app.pf.Depots[4].Name, "Vier");
  EXPECT_EQ(Count("depot"), "9");
}

TEST_F(DepotsTest, TheWindowWritesTheDepotTableWhenItCloses) {
  env.tdb.Exec("insert into depot values (0,1,'Standard'),(0,2,'Zwei')");
  LoadDepots(app.db, app.pf);
  // The bar starts on row 1, so two Downs reach slot 3, where Enter opens the name and the Enter
  // after the text confirms it. Up goes to slot 2, where the typed name replaces Zwei and is not
  // added to it. The last Esc closes the window.
  env.Keys({kDown, kDown, kEnter});
  env.Text("Drei");
  env.Keys({kEnter, kUp, kEnter});
  env.Text("Zweites");
  env.Keys({kEnter, kEsc});
  SelectDepot(app);
  EXPECT_EQ(env.tdb.Scalar("select group_concat(concat(Nummer, ':', Name) order by Nummer separator '|') "
                           "as v from depot"),
            "1:Standard|2:Zweites|3:Drei|4:|5:|6:|7:|8:|9:");
}

TEST_F(DepotsTest, NamingAnEmptySlot) {
  // Up on row 1 must stay there: the bar goes 1, 1, 2, 3, 2. If it wrapped round to row 9, these
  // keys would end on row 1 and rename the first depot.
  env.Keys({kUp, kDown, kDown, kUp, kEnter});
  env.Text("Zweites");
  env.Keys({kEnter, kEsc});
  EXPECT_EQ(SelectDepot(app), 1);
  EXPECT_EQ(app.pf.Depots[2].Name, "Zweites");
  // Window inside from (19, 7): row 2, column 4.
  EXPECT_EQ(env.SnapshotRow(env.Snapshots() - 1, 8, 20, 10), "2 Zweites ");
  EXPECT_EQ(env.con.OpenWindows(), 0);
}

TEST_F(DepotsTest, RenamingToEmptyGivesTheNumber) {
  env.Keys({kEnter, ExtKey(keys::kAltY), kEnter, kEsc});
  SelectDepot(app);
  EXPECT_EQ(app.pf.Depots[1].Name, "Depot 1");
}

TEST_F(DepotsTest, NameEditLeftWithEscOrSaveKeyKeepsTheName) {
  for (Key leave : {kEsc, ExtKey(keys::kAltS)}) {
    env.Keys({kEnter});
    env.Text("Neu");
    env.Keys({leave, kEsc});
    SelectDepot(app);
    EXPECT_EQ(app.pf.Depots[1].Name, "Standard");
  }
}

TEST_F(DepotsTest, DigitChoosesOnlyANamedDepot) {
  // Slot 5 has no name yet, so the digit does nothing and the Esc ends the call. Once the slot is
  // named, the digit alone chooses it, and the second queue needs no Esc.
  env.Keys({CharKey('5'), kEsc});
  EXPECT_EQ(SelectDepot(app), 1);
  env.NameDepot(5, "F\x81nf");
  env.Keys({CharKey('5')});
  EXPECT_EQ(SelectDepot(app), 5);
  EXPECT_EQ(app.pf.CurrentDepot, 5);
  EXPECT_EQ(env.con.OpenWindows(), 0);
}

class DepotDeletionTest : public DepotsTest {
 protected:
  int kept = 0, gone1 = 0, gone2 = 0;
  void SetUp() override {
    env.tdb.Exec("insert into depot values (0,1,'Standard'),(0,2,''),(0,3,'Drei')");
    LoadDepots(app.db, app.pf);
    kept = env.StoreHolding({.depot = 1, .symbol = "K", .name = "Bleibt"});
    gone1 = env.StoreHolding({.depot = 3, .symbol = "G1", .name = "Weg1"});
    gone2 = env.StoreHolding({.depot = 3, .symbol = "G2", .name = "Weg2"});
    // One quote for each holding, and a second one for gone1 below: four rows in kurs, of which
    // three belong to depot 3.
    for (int id : {kept, gone1, gone2}) env.AddQuote(id, {.zeit = 37000.5, .kurs = 1});
    env.AddQuote(gone1, {.zeit = 37001.5, .kurs = 2});
    env.tdb.Exec("insert into verkauft values (0,'Weg1',1,10,'2002-12-20')");
    LoadAktien(app.db, app.pf, 1);
  }
};

TEST_F(DepotDeletionTest, DeletingDepotThreeWhileDepotOneIsCurrent) {
  env.Keys({kDown, kDown, kDel, CharKey('j'), kEsc});
  EXPECT_EQ(SelectDepot(app), 1);
  EXPECT_EQ(app.pf.Depots[3].Name, "");
  EXPECT_EQ(Count("aktie where depotid=3"), "0");
  EXPECT_EQ(Count("kurs where aktieid in (" + std::to_string(gone1) + "," + std::to_string(gone2) + ")"), "0");
  EXPECT_EQ(Count("kurs where aktieid=" + std::to_string(kept)), "1");
  EXPECT_EQ(Count("verkauft"), "1");
  EXPECT_EQ(env.tdb.Scalar("select Name as v from depot where Nummer = 3"), "");
  ASSERT_EQ(app.pf.AktienAnzahl, 1);
  EXPECT_EQ(app.pf.Aktien[1].AktieID, kept);
  // Counted from 0, the snapshots follow the keys: 0 is the list as opened, 1 and 2 come after the
  // Downs, 3 is the question and 4 the list after the answer. The string is split after \xAF
  // because the D of Drei would be read as a further hex digit.
  EXPECT_NE(Snapshot(3).find("Depot \xAF" "Drei\xAE l\x94schen? [J/N]"), std::string::npos);
  // After the deletion the list is drawn again, with the bar on row 1.
  EXPECT_EQ(env.SnapshotRow(4, 9, 20, 3), "3  ");
}

TEST_F(DepotDeletionTest, DeletingTheCurrentDepotMakesDepotOneCurrent) {
  LoadAktien(app.db, app.pf, 3);
  env.Keys({kDown, kDown, kDel, CharKey('J'), kEsc});
  EXPECT_EQ(SelectDepot(app), 1);
  EXPECT_EQ(app.pf.CurrentDepot, 1);
  EXPECT_EQ(Count("aktie"), "1");
}

TEST_F(DepotDeletionTest, AnswerOtherThanJDeletesNothing) {
  env.Keys({kDown, kDown, kDel, CharKey('x'), CharKey('n'), kDel, kEsc, kEsc});
  SelectDepot(app);
  EXPECT_EQ(app.pf.Depots[3].Name, "Drei");
  EXPECT_EQ(Count("aktie"), "3");
  EXPECT_EQ(Count("kurs"), "4");
}

TEST_F(DepotDeletionTest, DepotOneCannotBeDeleted) {
  env.Keys({kDel, CharKey('x'), kEsc});
  SelectDepot(app);
  EXPECT_NE(Snapshot(1).find("Depot 1 kann nicht gel\x94scht werden"), std::string::npos);
  EXPECT_EQ(env.headless().Beeps(), 1);
  EXPECT_EQ(app.pf.Depots[1].Name, "Standard");
  EXPECT_EQ(Count("aktie"), "3");
}

TEST_F(DepotDeletionTest, EveryHoldingGoesAlsoBeyondTheTableOf500) {
  // seq_1_to_600 comes from MariaDB's Sequence engine and yields one row per number. With the two
  // of SetUp, depot 3 now has 602 holdings, so a deletion that worked from a table of 500 loaded
  // holdings would leave rows behind.
  env.tdb.Exec("insert into aktie select 0,3,'W','S','F',concat('Viele ', seq),1,'EUR',1,1,'2002-01-02',"
               "0,0,0,0,0 from seq_1_to_600");
  env.tdb.Exec("insert into kurs select 0,AktieID,1,1,'2002-01-02 10:00:00',1,1,1,1 from aktie "
               "where Name like 'Viele %'");
  env.Keys({kDown, kDown, kDel, CharKey('j'), kEsc});
  SelectDepot(app);
  EXPECT_EQ(Count("aktie where depotid=3"), "0");
  EXPECT_EQ(Count("kurs"), "1");  // the quote of depot 1's holding
}

TEST_F(DepotDeletionTest, AFailedDeletionLeavesHoldingsAndQuotes) {
  // Only gone2 refuses to go; gone1 or some quotes may have been deleted before it. The counts of
  // 2 and 4 require the whole deletion to be undone.
  env.tdb.Exec("create trigger aktie_fails before delete on aktie for each row if old.AktieID = " +
               std::to_string(gone2) + " then signal sqlstate '45000' set message_text = 'lost'; end if");
  EXPECT_THROW(DeleteDepotHoldings(app.db, 3), DbError);
  EXPECT_EQ(Count("aktie where depotid=3"), "2");
  EXPECT_EQ(Count("kurs"), "4");
}

class ImportTest : public DepotsTest {
 protected:
  void SetUp() override {
    env.NameDepot(2, "Zwei");
    // The one holding before an import, and it is in depot 1: a total of 1 in aktie means that the
    // import left nothing behind.
    env.StoreHolding({.depot = 1, .symbol = "OLD", .name = "Schon da"});
    app.pf.CurrentDepot = 2;
  }
  std::string File(const std::string& content) {
    env.dir.Write("import.Sql", content);
    return env.dir.path() + "import.Sql";
  }
};

TEST_F(ImportTest, TwoValidInsertsJoinTheCurrentDepot) {
  // Blank lines, and spaces before or after a statement, do no harm. The name is split after \x81
  // because the c of "ck" is a hex digit too.
  ImportSqlFile(app, File(ExportLine("111111", "Erste") + "\r\n\r\n   " + ExportLine("222222", "M\x81nchener R\x81" "ck") +
                          "   \r\n"));
  EXPECT_EQ(Count("aktie where depotid=2"), "2");
  EXPECT_EQ(Count("aktie where depotid=0"), "0");
  EXPECT_EQ(Count("aktie where depotid=1"), "1");
  // CP850 in the file, real characters in the database.
  EXPECT_EQ(env.tdb.Scalar("select hex(Name) as v from aktie where WKN='222222'"),
            "4DC3BC6E6368656E65722052C3BC636B");
  EXPECT_EQ(env.tdb.Scalar("select Stueck as v from aktie where WKN='111111'"), "10");
  EXPECT_EQ(env.Snapshots(), 0u);
}

TEST_F(ImportTest, ALineTheServerRefusesLeavesNoneAndShowsTheServersText) {
  const std::string serverText =
      "Die Aktie 222222 darf hier nicht stehen, der Server weist sie ab, und dieser Text ist lang genug";
  ASSERT_GT(serverText.size(), 71u);  // wraps in the window
  env.tdb.Exec("create trigger aktie_refused before insert on aktie for each row if new.WKN = '222222' "
               "then signal sqlstate '45000' set message_text = '" + serverText + "'; end if");
  env.Keys({CharKey('x')});
  ImportSqlFile(app, File(ExportLine("111111", "Erste") + "\r\n" + ExportLine("222222", "Zweite") + "\r\n"));
  EXPECT_EQ(Count("aktie"), "1");
  EXPECT_EQ(Count("aktie where depotid=1"), "1");
  ASSERT_EQ(env.Snapshots(), 1u);
  const std::string shown = Snapshot(0);
  EXPECT_NE(shown.find("[Fehler]"), std::string::npos);
  // The window breaks the text after 71 characters, here inside the word dieser: one row ends in
  // "und d", the next goes on with "ieser Text ist lang". Snapshot() separates rows, so the two
  // pieces are looked for one by one.
  EXPECT_NE(shown.find(serverText.substr(0, 71)), std::string::npos);
  EXPECT_NE(shown.find(serverText.substr(71, 20)), std::string::npos);
  EXPECT_NE(shown.find("Weiter mit beliebiger Taste"), std::string::npos);
  EXPECT_EQ(env.headless().Beeps(), 1);
  EXPECT_EQ(env.con.OpenWindows(), 0);
}

TEST_F(ImportTest, AnErrorIsRolledBackBeforeTheWindowAndOnlyWhatTheFileDid) {
  // This row stood under depot 0 before the import and must keep its depot and its name, so the
  // import may not claim rows just because their depot is 0.
  env.tdb.Exec("insert into aktie (DepotID, WKN, Name) values (0, '999999', 'Lag schon da')");
  // The storage part alone: when it returns, before any window, the database is clean.
  std::string error;
  ASSERT_FALSE(ImportSqlFile(app.db,
                             File(ExportLine("111111", "Erste") +
                                  "\r\nupdate aktie set Name = 'ge\x84ndert' where WKN = ''\r\n"
                                  "this is no sql\r\n"),
                             2, &error));
  EXPECT_EQ(env.tdb.Scalar("select group_concat(Name order by Name) as v from aktie"), "Lag schon da,Schon da");
  EXPECT_EQ(Count("aktie where depotid=0"), "1");
  EXPECT_EQ(env.Snapshots(), 0u);
}

TEST_F(ImportTest, LinesAreCutToTheLineLimit) {
  std::string line = ExportLine("111111", "Lang");
  // Pads with spaces to exactly kMaxImportLine, so the words behind fall past the limit. If they
  // were read, the line would be no export line and the file would be refused. The export line
  // must be shorter than the limit, as the subtraction is unsigned.
  line += std::string(kMaxImportLine - line.size(), ' ') + "und hier endet nichts Gutes";
  ImportSqlFile(app, File(line + "\r\n"));
  EXPECT_EQ(Count("aktie where depotid=2"), "1");
}

// A file written by hand in UTF-8, with the standard client's ";" and a
// byte-order mark, brings the same rows as the CP850 form.
TEST_F(ImportTest, Utf8FileWithSemicolonsGivesRealCharacters) {
  std::string utf8 = ExportLine("222222", "M\xC3\xBCller " + std::string(240, 'x')) + " ;";
  ImportSqlFile(app, File("\xEF\xBB\xBF" + ExportLine("111111", "Erste") + ";\r\n" + utf8 + "\r\n"));
  EXPECT_EQ(Count("aktie where depotid=2"), "2");
  EXPECT_EQ(env.tdb.Scalar("select hex(left(Name, 7)) as v from aktie where WKN='222222'"),
            "4DC3BC6C6C657220");
}

// The import reads back the export and nothing else: any other statement
// refuses the whole file, with its line, before anything runs.
TEST_F(ImportTest, AnyOtherStatementRefusesTheFileBeforeAnythingRuns) {
  env.tdb.Exec("insert into verkauft values (0, 'Verkauft', 1, 2, '2002-12-20')");
  const std::string good = ExportLine("111111", "Erste");
  // The row's values from the opening bracket on. Two cases below cut it at a comma: if it begins
  // (0,0,'111111', the search from index 3 finds the comma at 4, so sleep(5) replaces the second
  // value, and the search from index 5 finds the one at 13, so @x replaces the third.
  const std::string values = good.substr(good.find('('));
  const struct {
    std::string line;
  } cases[] = {
      {"create table neu (x int)"},
      {"delete from verkauft"},
      {"select * from aktie"},
      {"this is no sql"},
      {"insert into verkauft values (0,'x',1,2,'2002-12-20')"},
      {"insert into aktie values (0,0,'a')"},                    // too few values
      {"insert into aktie values " + values + "," + values},  // two rows
      {good + "; delete from verkauft"},
      {"insert into aktie values (0,sleep(5)" + values.substr(values.find(',', 3))},
      {"insert into aktie values (0,0,'ohne Ende"},
      {"insert into aktie values (0,0,@x" + values.substr(values.find(',', 5))},
      {"insert into aktie select * from aktie"},
      {"set names latin1"},
      {"set names utf8mb4, sql_mode = ''"},
      {"set names utf8mb4; delete from verkauft"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    const std::string file = File(good + "\r\n\r\n-- Kommentar\r\n" + c.line + "\r\n" + good + "\r\n");
    ASSERT_FALSE(ImportSqlFile(app.db, file, 2, &error));
    EXPECT_EQ(error,
              "Zeile 4: keine Zeile der SQL-Exportdatei (insert into aktie values (...)), nichts eingelesen");
    EXPECT_EQ(Count("aktie"), "1");
    EXPECT_EQ(Count("verkauft"), "1");
    // MariaDB commits by itself when a table is created, so a rollback could not undo that case;
    // the statement must not reach the server.
    EXPECT_EQ(env.tdb.Scalar("select count(*) as v from information_schema.tables where table_schema = "
                             "database() and table_name = 'neu'"),
              "0");
  }
  // The export's own lines, with or without ";", its "set names" line, blank
  // lines and comments, all come in.
  std::string error;
  const std::string file = File("set names utf8mb4;\r\n# Export\r\n" + good + ";\r\n\r\n" + good + "\r\n");
  EXPECT_TRUE(ImportSqlFile(app.db, file, 2, &error)) << error;
  EXPECT_EQ(Count("aktie where depotid=2"), "2");
}

TEST_F(ImportTest, AFileThatCannotBeOpenedChangesNothing) {
  ImportSqlFile(app, env.dir.path() + "fehlt.Sql");
  EXPECT_EQ(Count("aktie"), "1");
  EXPECT_EQ(env.Snapshots(), 0u);
}

}  // namespace
}  // namespace zintra
