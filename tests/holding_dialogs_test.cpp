/*
 * Runs the dialogs for deleting, moving, copying and splitting a holding with scripted keys. Keys
 * are queued before the call; the dialog reads them, and each key read leaves a frame of the
 * screen that the test can look at afterwards by number. Results are then checked in three places:
 * the list in memory (app.pf), the database and the windows left open. The last group sends its
 * keys through the main loop instead, to cover the key bindings and the redrawn list.
 */
#include "ui/holding_dialogs.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "base/text.h"
#include "portfolio/aktie_columns.h"
#include "portfolio/split.h"
#include "storage/holding_store.h"
#include "support/holding_fixture.h"
#include "support/main_screen_env.h"
#include "ui/main_loop.h"
#include "ui/main_screen.h"

namespace zintra {
namespace {

const Key kTab = CharKey(keys::kTab), kCtrlEnter = CharKey(keys::kCtrlEnter),
          kEnter = CharKey(keys::kEnter), kEsc = CharKey(keys::kEsc);

// Frames of the windows on an 80 x 25 screen.
constexpr int kDeleteX = 15, kDeleteY = 10, kChoiceX = 18, kChoiceY = 6, kErrorX = 13,
              kErrorY = 10, kSplitX = 13, kSplitY = 7;

// The numbers divide evenly by the factor 4 used below: 25 shares at 80 with a dividend of 2
// become 100 shares at 20 with 0.5.
TAktie Holding(const std::string& wkn, const std::string& name) {
  TAktie a;
  a.DepotID = 1;
  a.WKN = wkn;
  a.Symbol = "SYM";
  a.Name = name;
  a.KaufKurs = 80;
  a.Waehrung = "EUR";
  a.Faktor = 1;
  a.Stueck = 25;
  a.KaufDatum = EncodeDate(2002, 5, 6);
  a.Dividende = 2;
  return a;
}

// Names depots 1 and 2 and leaves depot 3 and 9 without a name, which the refusal cases rely on.
// Depot 1 is the current one.
class HoldingOpsTest : public test::HoldingFixture {
 protected:
  HoldingOpsTest() : HoldingFixture("holding_ops") {
    app.pf.Depots[1].Name = "Standard";
    app.pf.Depots[2].Name = "Zweitdepot";
    app.pf.CurrentDepot = 1;
    app.pf.ShownDay = EncodeDate(2003, 1, 15);
  }
  void Keys(std::initializer_list<Key> keys) { script().PushKeys(keys); }
  void Type(const std::string& text) { script().PushText(text); }
  // Lists the rows as id:depot, ordered by id, so a changed, added or lost row alters the text.
  // The where text is appended directly to the table name and has to start with a blank.
  std::string Depots(const std::string& where = "") {
    return tdb.Scalar("select group_concat(concat(AktieID,':',DepotID) order by AktieID) as v "
                      "from aktie" + where);
  }
  // Number of the newest frame. The count is unsigned, so at least one frame must exist before
  // this is called.
  size_t Last() const { return Count() - 1; }
};

TEST_F(HoldingOpsTest, DeleteQuestionShowsTheCutNameAndOnlyJConfirms) {
  AddStoredHolding(Holding("555750", "Deutsche Telekom AG"));
  struct Case {
    std::vector<Key> keys;
    bool answer;
  } cases[] = {
      {{CharKey('j')}, true},
      {{CharKey('J')}, true},
      {{CharKey('x'), CharKey(' '), ExtKey(keys::kDown), CharKey('N')}, false},
      {{CharKey('a'), kEsc}, false},
  };
  for (const Case& c : cases) {
    for (Key k : c.keys) script().PushKey(k);
    const size_t before = Count();
    EXPECT_EQ(ConfirmDeleteAktie(app, 1), c.answer);
    // One frame per key shows that the dialog read the whole sequence: x, blank and the arrow key
    // neither answer the question nor close the window.
    EXPECT_EQ(Count() - before, c.keys.size());
    EXPECT_EQ(con.OpenWindows(), 0);
  }
  EXPECT_NE(Text(0, 1, kDeleteY, 80).find("[Aktie l\x94schen]"), std::string::npos);
  // The name is cut after twelve characters, to Deutsche Tel. The literal is split after \xAF
  // because the digits of the WKN would otherwise be read as part of the hex escape.
  const std::string question = "Aktie \xAF" "555750 Deutsche Tel\xAE l\x94schen?  [J/N]";
  EXPECT_EQ(Shown(0, kDeleteX, kDeleteY, 5, 2, static_cast<int>(question.size())), question);
  // The question starts in column 5, so the opening mark stands in column 11 and the highlighted
  // WKN and name fill columns 12 to 30. The closing mark in column 31 is back in the plain colour.
  EXPECT_EQ(ShownAttr(0, kDeleteX, kDeleteY, 5, 2), app.cfg.COLORWARN);
  EXPECT_EQ(ShownAttr(0, kDeleteX, kDeleteY, 12, 2), app.cfg.COLORWARNHI);
  EXPECT_EQ(ShownAttr(0, kDeleteX, kDeleteY, 30, 2), app.cfg.COLORWARNHI);
  EXPECT_EQ(ShownAttr(0, kDeleteX, kDeleteY, 31, 2), app.cfg.COLORWARN);
  // Confirming only returns the answer; the row stays until DeleteAktie is called.
  EXPECT_EQ(tdb.Scalar("select count(*) as v from aktie"), "1");
}

TEST_F(HoldingOpsTest, DeleteRemovesTheRowAndKeepsItsQuotes) {
  const int first = AddStoredHolding(Holding("1", "Erste"));
  AddStoredHolding(Holding("2", "Zweite"));
  AddQuoteAtPosition(first, "2003-01-14 17:00:00", 1, 2);
  // Fetched before the deletion, because the next holding moves up into this position afterwards.
  const int id = app.pf.Aktien[first].AktieID;
  DeleteAktie(app, first);
  EXPECT_EQ(tdb.Scalar("select count(*) as v from aktie where aktieid = " + std::to_string(id)), "0");
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs where aktieid = " + std::to_string(id)), "1");
  EXPECT_EQ(app.pf.CurrentDepot, 1);
  // Must hold before position 1 is read below.
  ASSERT_EQ(app.pf.AktienAnzahl, 1);
  EXPECT_EQ(app.pf.Aktien[1].Name, "Zweite");
  EXPECT_TRUE(dir.Exists("MyWGet.Cmd"));

  DeleteAktie(app, 1);
  EXPECT_EQ(app.pf.AktienAnzahl, 0);
  DeleteAktie(app, 1);  // an empty list: nothing to delete
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs"), "1");
}

TEST_F(HoldingOpsTest, MoveAndCopyRefuseTheCurrentAndUnnamedDepots) {
  AddStoredHolding(Holding("555750", "Telekom"));
  const std::string before = Depots();
  struct Case {
    bool move;
    char digit;
    const char* line1;
    const char* line2;
  } cases[] = {
      {true, '1', "Aktie kann nicht in das gleiche oder ein", "unbekanntes Depot verschoben werden!"},
      {true, '3', "Aktie kann nicht in das gleiche oder ein", "unbekanntes Depot verschoben werden!"},
      {false, '9', "Aktie kann nicht in ein", "unbekanntes Depot kopiert werden!"},
  };
  int beeps = 0;
  for (const Case& c : cases) {
    // The digit picks the depot; the blank then dismisses the error window.
    Keys({CharKey(static_cast<uint8_t>(c.digit)), CharKey(' ')});
    EXPECT_FALSE(MoveCopyAktie(app, 1, c.move));
    // The beep count runs on over the cases, so exactly one more is expected for each refusal.
    EXPECT_EQ(script().Beeps(), ++beeps);
    EXPECT_EQ(con.OpenWindows(), 0);
    EXPECT_EQ(Depots(), before);
    EXPECT_EQ(app.pf.Aktien[1].DepotID, 1);
    const size_t n = Last();
    EXPECT_NE(Text(n, 1, kErrorY, 80).find("[Aktie verschieben/kopieren - Fehler]"),
              std::string::npos);
    // The window is 54 columns wide inside: a text of 23 characters starts after (54 - 23) / 2 =
    // 15 blanks. The check below allows one column either way, as an odd remainder can go to
    // either side.
    const auto centred = [](const std::string& t) { return (54 - static_cast<int>(t.size())) / 2; };
    for (const auto& [row, text] : {std::pair{1, std::string(c.line1)}, {2, std::string(c.line2)}}) {
      const std::string line = Shown(n, kErrorX, kErrorY, 1, row, 54);
      EXPECT_EQ(Trim(line), text);
      EXPECT_NEAR(static_cast<int>(line.find(text)), centred(text), 1) << text;
      // find counts from 0 and screen columns from 1, hence the + 1.
      EXPECT_EQ(ShownAttr(n, kErrorX, kErrorY, static_cast<int>(line.find(text)) + 1, row),
                app.cfg.COLORWARNHI);
    }
    EXPECT_EQ(Trim(Shown(n, kErrorX, kErrorY, 1, 4, 54)), "Weiter mit beliebiger Taste");
  }
}

TEST_F(HoldingOpsTest, ChoiceWindowListsTheDepotsAndEscChangesNothing) {
  AddStoredHolding(Holding("555750", "Telekom"));
  const std::string before = Depots();
  Keys({CharKey('x'), CharKey('0'), kEsc});
  EXPECT_FALSE(MoveCopyAktie(app, 1, true));
  EXPECT_EQ(Depots(), before);
  // Three frames for three keys: x and 0 are read and ignored, and Esc ends the dialog.
  ASSERT_EQ(Count(), 3u);
  EXPECT_NE(Text(0, 1, kChoiceY, 80).find("[Aktie verschieben]"), std::string::npos);
  EXPECT_EQ(Shown(0, kChoiceX, kChoiceY, 2, 1, 12), "1 Standard  ");
  EXPECT_EQ(Shown(0, kChoiceX, kChoiceY, 2, 2, 12), "2 Zweitdepot");
  // A depot without a name is still listed, with its number alone.
  EXPECT_EQ(Shown(0, kChoiceX, kChoiceY, 2, 3, 3), "3  ");
  EXPECT_EQ(Shown(0, kChoiceX, kChoiceY, 2, 11, 32), "1..9  verschieben Esc  abbrechen");
  EXPECT_EQ(ShownAttr(0, kChoiceX, kChoiceY, 2, 11), app.cfg.COLORKAUFENHI);
  // The keys 1..9 and the gap fill columns 2 to 7, so the plain verb begins in column 8.
  EXPECT_EQ(ShownAttr(0, kChoiceX, kChoiceY, 8, 11), app.cfg.COLORKAUFEN);

  Keys({kEsc});
  EXPECT_FALSE(MoveCopyAktie(app, 1, false));
  // Frames of the first dialog are still there, so the second one is looked up from the end.
  EXPECT_NE(Text(Last(), 1, kChoiceY, 80).find("[Aktie kopieren]"), std::string::npos);
  // The shorter verb is padded, which keeps Esc in the same column as when moving.
  EXPECT_EQ(Shown(Last(), kChoiceX, kChoiceY, 2, 11, 32), "1..9  kopieren    Esc  abbrechen");
}

TEST_F(HoldingOpsTest, CopyIntoTheCurrentDepotMakesASecondRow) {
  // The apostrophe in the name has to survive being written into the copy's SQL statement.
  AddStoredHolding(Holding("555750", "Tante's AG"));
  Keys({CharKey('1')});
  EXPECT_TRUE(MoveCopyAktie(app, 1, false));
  // Leaves out AktieID, the one column that must differ. A single distinct value over two rows
  // then means the copy is complete. This has to be checked before the copy into depot 2, as
  // DepotID is part of the comparison.
  const std::string columns =
      "concat_ws('|',DepotID,WKN,Symbol,Boerse,Name,KaufKurs,Waehrung,Faktor,Stueck,KaufDatum,"
      "Gebuehr1,Gebuehr2,Gebuehr3,Dividende,Beobachten)";
  EXPECT_EQ(tdb.Scalar("select count(distinct " + columns + ") as v from aktie"), "1");
  EXPECT_EQ(tdb.Scalar("select count(*) as v from aktie where depotid = 1"), "2");
  Keys({CharKey('2')});
  EXPECT_TRUE(MoveCopyAktie(app, 1, false));
  EXPECT_EQ(tdb.Scalar("select count(*) as v from aktie where depotid = 2"), "1");
  EXPECT_EQ(app.pf.Aktien[1].DepotID, 1);
}

TEST_F(HoldingOpsTest, MoveTakesTheQuotesAlong) {
  const int pos = AddStoredHolding(Holding("555750", "Telekom"));
  AddQuoteAtPosition(pos, "2003-01-14 17:00:00", 1, 2);
  const int id = app.pf.Aktien[pos].AktieID;
  Keys({CharKey('2')});
  EXPECT_TRUE(MoveCopyAktie(app, pos, true));
  // The entry stays in the list with its new depot; the dialog itself does not reload. AktieID is
  // unchanged, and since quotes refer to it, they follow without being touched.
  EXPECT_EQ(app.pf.Aktien[pos].DepotID, 2);
  EXPECT_EQ(Depots(), std::to_string(id) + ":2");
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs where aktieid = " + std::to_string(id)), "1");
}

// Adds a second holding with a high of 90 and a low of 40, and puts the selection on row 2 so that
// a jump back to row 1 can be seen.
class SplitTest : public HoldingOpsTest {
 protected:
  void SetUp() override {
    TAktie a = Holding("555750", "Telekom");
    a.HoechstKurs = 90;
    a.TiefstKurs = 40;
    AddStoredHolding(Holding("1", "Erste"));
    pos = AddStoredHolding(a);
    SetupMainScreen(app, view);
    view.selected = view.barRow = 2;
  }
  MainView view;
  int pos = 0;
};

TEST_F(SplitTest, ThreeForOneGivesFourTimesTheShares) {
  Type("3");
  Keys({kTab});
  Type("1");
  Keys({kCtrlEnter, CharKey('x'), kEnter});
  // The statement counter is compared instead of the tables, so even a write that changed nothing
  // would be noticed.
  const long statements = app.db.statements();
  SplitAktie(app, pos, view);
  EXPECT_EQ(app.db.statements(), statements);  // in memory only

  const TAktie& a = app.pf.Aktien[pos];
  // The factor is 3 / 1 + 1 = 4. Shares are multiplied by it; prices and dividend are divided, so
  // 90 becomes 22.5 and the value of the holding stays the same.
  EXPECT_EQ(a.Stueck, 100);
  EXPECT_EQ(a.KaufKurs, 20);
  EXPECT_EQ(a.Dividende, 0.5);
  EXPECT_EQ(a.HoechstKurs, 22.5);
  EXPECT_EQ(a.TiefstKurs, 10);
  EXPECT_EQ(tdb.Scalar("select Stueck as v from aktie where aktieid = " + std::to_string(a.AktieID)), "25");
  // A completed split puts the selection and the bar back on the first row.
  EXPECT_EQ(view.selected, 1);
  EXPECT_EQ(view.first, 1);
  EXPECT_EQ(view.barRow, 1);
  EXPECT_EQ(con.OpenWindows(), 0);

  const size_t n = Last();  // the confirmation
  EXPECT_NE(Text(n, 1, kSplitY, 80).find("[Aktien-Split]"), std::string::npos);
  EXPECT_EQ(Shown(n, kSplitX, kSplitY, 2, 2, 44), "Aktien-Split Verh\x84ltnis eingeben: 3   zu 1  ");
  // The prompt takes 34 columns from column 2 on, so the typed 3 stands in column 36 and the word
  // after the field in column 40.
  EXPECT_EQ(ShownAttr(n, kSplitX, kSplitY, 36, 2), app.cfg.COLORNORMAL);
  EXPECT_EQ(ShownAttr(n, kSplitX, kSplitY, 40, 2), app.cfg.COLORKAUFEN);
  EXPECT_EQ(Shown(n, kSplitX, kSplitY, 2, 3, 50), "3 zu 1 heisst 3 neue pro 1 vorhandene (Faktor = 4)");
  EXPECT_EQ(Shown(n, kSplitX, kSplitY, 2, 4, 52), "Eingabe mit Ctrl-Enter abschliessen, Abbruch mit Esc");
  EXPECT_EQ(Shown(n, kSplitX, kSplitY, 2, 6, 14), "Faktor = 4.000");
  EXPECT_EQ(ShownAttr(n, kSplitX, kSplitY, 11, 6), app.cfg.COLORKAUFENHI);
  EXPECT_EQ(Shown(n, kSplitX, kSplitY, 2, 7, 27), "OK (Enter)  Abbruch (Esc)  ");
}

TEST_F(SplitTest, RatiosAndFactors) {
  // The factor is a / b + 1: -1 zu 2 gives 0.5 and turns 10 shares into 5. Blanks around a number
  // are accepted, and a negative share count keeps its sign.
  struct Case {
    const char* a;
    const char* b;
    double stueck;
    const char* factor;
    double newStueck;
  } cases[] = {
      {"1", "2", 3, "1.500", 5},      // 4.5 rounded away from zero
      {"-1", "2", 10, "0.500", 5},    // a reverse split
      {"999", "1", 2, "1.000.000", 2000},  // grouped by the settings' thousands separator
      {" 2 ", "1", -3, "3.000", -9},
  };
  for (const Case& c : cases) {
    // Set anew for each case, because the previous split has changed the holding in memory.
    app.pf.Aktien[pos].Stueck = c.stueck;
    Type(c.a);
    Keys({kTab});
    Type(c.b);
    Keys({kCtrlEnter, kEnter});
    SplitAktie(app, pos, view);
    EXPECT_EQ(Shown(Last(), kSplitX, kSplitY, 11, 6, static_cast<int>(std::string(c.factor).size())),
              c.factor) << c.a << " zu " << c.b;
    EXPECT_EQ(app.pf.Aktien[pos].Stueck, c.newStueck) << c.a << " zu " << c.b;
  }
}

TEST_F(SplitTest, UnusableNumbersAreEditedAgain) {
  Type("x");
  Keys({kCtrlEnter});  // not a number: the first field again
  Type("0");
  Keys({kTab});  // 0 is refused like a non-number
  Type("3");
  Keys({kTab});
  Type("0");
  Keys({kCtrlEnter});  // the second number is 0: start again
  Keys({kTab});        // the first number stays 3
  Type("ab");
  Keys({kTab});  // the second field again
  Type("1");
  Keys({kCtrlEnter, kEnter});
  SplitAktie(app, pos, view);
  // Together with the result, an empty queue shows that each key went to the field intended. One
  // field more or less would leave keys over or end with another factor than 4.
  EXPECT_EQ(script().KeysLeft(), 0u);
  EXPECT_EQ(app.pf.Aktien[pos].Stueck, 100);
}

TEST_F(SplitTest, EscLeavesTheHoldingUnchanged) {
  // The insert statement serves as a snapshot of the holding's stored columns, so one comparison
  // covers them together.
  const std::string before = AktieInsertSql(app.pf.Aktien[pos], 1);
  struct Case {
    std::vector<Key> keys;
  } cases[] = {
      {{CharKey('3'), kTab, CharKey('1'), kCtrlEnter, kEsc}},  // in the confirmation
      {{CharKey('3'), kTab, kEsc}},                            // in the second number
      {{kEsc}},                                                // in the first number
      {{CharKey('-'), CharKey('2'), kTab, CharKey('1'), kCtrlEnter, kEsc}},  // factor -1 refused
  };
  for (const Case& c : cases) {
    for (Key k : c.keys) script().PushKey(k);
    SplitAktie(app, pos, view);
    EXPECT_EQ(AktieInsertSql(app.pf.Aktien[pos], 1), before);
    // HoechstKurs is not among the columns listed in the copy test, so it is checked separately.
    EXPECT_EQ(app.pf.Aktien[pos].HoechstKurs, 90);
    // Unlike a completed split, an abandoned one leaves the selection where it was.
    EXPECT_EQ(view.selected, 2);
    EXPECT_EQ(con.OpenWindows(), 0);
    EXPECT_EQ(script().KeysLeft(), 0u);
  }
}

TEST(SplitFactor, RefusesZerosAndFactorsThatAreNotPositive) {
  double f = 0;
  EXPECT_TRUE(SplitFactor(3, 1, f));
  EXPECT_EQ(f, 4);
  // 0 zu 1 would give the harmless factor 1 but is refused all the same. -1 zu 1 gives 0 and -3 zu
  // 1 gives -2, both unusable, while -1 zu 4 gives 0.75 and passes.
  EXPECT_FALSE(SplitFactor(0, 1, f));
  EXPECT_FALSE(SplitFactor(1, 0, f));
  EXPECT_FALSE(SplitFactor(-1, 1, f));
  EXPECT_FALSE(SplitFactor(-3, 1, f));
  EXPECT_TRUE(SplitFactor(-1, 4, f));
  EXPECT_EQ(f, 0.75);
}

// The keys of the main loop that reach these operations.
class OperationKeysTest : public ::testing::Test {
 protected:
  test::ScreenEnv env{"operation_keys"};
  // Refers into env and therefore has to be declared after it.
  App& app = env.app;

  OperationKeysTest() {
    env.NameDepot(2, "Zweitdepot");
    first = env.StoreHolding({.wkn = "1", .name = "Erste", .stueck = 3});
    env.StoreHolding({.wkn = "2", .name = "Zweite", .stueck = 5});
  }
  // Adds Alt-X so that the main loop ends, and loads the depot from the database first, which
  // allows several runs in one test. Keys left over or an open window mean that a dialog took
  // another path than the test intended.
  void Run(std::initializer_list<Key> keys) {
    env.Keys(keys);
    env.Keys({ExtKey(keys::kAltX)});
    ReloadDepot(app);
    MainLoop(app);
    EXPECT_EQ(env.headless().KeysLeft(), 0u);
    EXPECT_EQ(env.con.OpenWindows(), 0);
  }
  std::string ListRow(int n) const { return env.Row(2 + n, 2, 78); }
  int first = 0;
};

TEST_F(OperationKeysTest, DelDeletesTheSelectedHoldingAfterJ) {
  // The first Del is answered with n, so the holding must still be selected for the second.
  Run({ExtKey(keys::kDel), CharKey('n'), ExtKey(keys::kDel), CharKey('j')});
  ASSERT_EQ(app.pf.AktienAnzahl, 1);
  EXPECT_NE(ListRow(1).find("2 Zweite"), std::string::npos);
  EXPECT_EQ(Trim(ListRow(2)), "");
  EXPECT_EQ(env.tdb.Scalar("select count(*) as v from aktie where aktieid = " + std::to_string(first)), "0");
}

TEST_F(OperationKeysTest, VMovesAndKCopiesIntoAnotherDepot) {
  Run({CharKey('v'), CharKey('2')});
  ASSERT_EQ(app.pf.AktienAnzahl, 1);
  EXPECT_NE(ListRow(1).find("2 Zweite"), std::string::npos);
  // The move has taken the first holding off the list, so k acts on the second. Its copy goes into
  // the current depot and appears in the list at once.
  Run({CharKey('k'), CharKey('1')});
  EXPECT_EQ(app.pf.AktienAnzahl, 2);
  EXPECT_EQ(env.tdb.Scalar("select group_concat(concat(DepotID,Name) order by AktieID) as v from aktie"),
            "2Erste,1Zweite,1Zweite");
}

TEST_F(OperationKeysTest, PSplitsTheSelectedHoldingAndRedrawsTheList) {
  Run({ExtKey(keys::kDown), CharKey('p'), CharKey('1'), kTab, CharKey('1'), kCtrlEnter, kEnter});
  // 1 zu 1 means one new share for each old one: factor 2, from 5 to 10.
  EXPECT_EQ(app.pf.Aktien[2].Stueck, 10);
  EXPECT_NE(ListRow(2).find("10.00"), std::string::npos);
  EXPECT_EQ(env.Attr(2, 3), app.cfg.COLORNORMAL ^ app.cfg.COLORINVERS);  // the bar on the first row
}

}  // namespace
}  // namespace zintra
