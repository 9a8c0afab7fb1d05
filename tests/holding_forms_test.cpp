/*
 * Drives the purchase, edit and sale forms, and the main loop's keys that open them, with scripted
 * keystrokes against a test database. A test queues its keys, calls the form, which reads them
 * from the script, then compares three things: the holding table in memory, the stored row and the
 * screen as it stood at a key wait. Keys therefore have to be queued before the call. Form tests
 * call the functions directly through one fixture; a second fixture starts from the holding list,
 * reloads it from the database and ends the loop with Alt-X.
 */
#include "ui/holding_forms.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "portfolio/aktie_columns.h"
#include "storage/holding_store.h"
#include "support/fake_clock.h"
#include "support/holding_fixture.h"
#include "support/main_screen_env.h"
#include "ui/main_loop.h"

namespace zintra {
namespace {

const Key kTab = CharKey(keys::kTab), kBackTab = ExtKey(keys::kShiftTab),
          kAltS = ExtKey(keys::kAltS), kCtrlEnter = CharKey(keys::kCtrlEnter),
          kEsc = CharKey(keys::kEsc);

// From the first field of the holding form to its last (Beobachten).
constexpr int kAktieTabsToLastField = 12;

// The frame of the purchase form on an 80 x 25 screen.
constexpr int kBuyX = 3, kBuyY = 5;

// AktieID stays unset, as storing the holding assigns it; code that builds the record again for an
// existing row has to fill in the id itself. The values are chosen so that an edit saving them
// untouched reads back as "12.5|10|2002-12-19" for price, count and date.
TAktie Telekom() {
  TAktie a;
  a.DepotID = 2;
  a.WKN = "555750";
  a.Symbol = "DTE";
  a.Boerse = "F";
  a.Name = "Deutsche Telekom";
  a.KaufKurs = 12.5;
  a.Waehrung = "EUR";
  a.Faktor = 1;
  a.Stueck = 10;
  a.KaufDatum = EncodeDate(2002, 12, 19);
  a.Gebuehr1 = 4.9;
  a.Gebuehr2 = 0.25;
  a.Gebuehr3 = 1;
  a.Dividende = 0.6;
  return a;
}

class HoldingFormsTest : public test::HoldingFixture {
 protected:
  // The fees and the currency are what an untouched purchase form must store. ShownDay differs
  // from the clock on purpose: a sale is dated by the shown day, 15 January 2003, while a purchase
  // takes its date from the clock.
  HoldingFormsTest() : HoldingFixture("holding_forms") {
    app.cfg.GEBUEHR1 = 9.9;
    app.cfg.GEBUEHR2 = 0.25;
    app.cfg.GEBUEHR3 = 1.5;
    app.cfg.WAEHRUNG = "EUR";
    app.pf.CurrentDepot = 2;
    app.pf.ShownDay = EncodeDate(2003, 1, 15);
  }
  // Keys, Type and Tabs only append to the script; nothing is handled until a form or the main
  // loop asks for a key.
  void Keys(std::initializer_list<Key> keys) { script().PushKeys(keys); }
  void Type(const std::string& text) { script().PushText(text); }
  void Tabs(int n) {
    for (int k = 0; k < n; ++k) script().PushKey(kTab);
  }
  // The column text is pasted into the query as it stands, so callers may pass a whole expression
  // such as concat_ws or hex and compare several columns in one string.
  std::string Row(const std::string& column, int id) {
    return tdb.Scalar("select " + column + " as v from aktie where aktieid = " + std::to_string(id));
  }
  std::string Rows() { return tdb.Scalar("select count(*) as v from aktie"); }
  // Field text of the buy form as shown at the last key wait.
  std::string BuyField(int row, int length) {
    // Reads the screen as it was when the form waited for its last key, so the effect of that last
    // key itself is not visible here. A test that wants the form's rewritten field text has to
    // leave the field with Tab first and save with a further key. At least one key wait must have
    // happened, or Count() - 1 has no screen to point to.
    return Shown(Count() - 1, kBuyX, kBuyY, 14, row, length);
  }
};

// The form as a whole is in whole_screens_test; here the date field at the
// last second of the year.
TEST_F(HoldingFormsTest, BuyFormDatesTodayAtTheYearsLastSecond) {
  // One second before midnight on New Year's Eve, rounding the time up to the next day would show
  // 01.01.2027.
  test::FakeClock clock("2026-12-31 23:59:59");
  Keys({kEsc});
  EXPECT_FALSE(BuyAktie(app));
  ASSERT_EQ(Count(), 1u);
  EXPECT_EQ(BuyField(7, 10), "31.12.2026");
}

TEST_F(HoldingFormsTest, BuyInsertsRowWithConfiguredFeesAndCurrency) {
  // The clock stands at midnight exactly, so the date field, which is passed untouched, has to
  // store 2027-01-01. The typed "be" is stored as BE and the decimal comma of "12,5" becomes 12.5.
  test::FakeClock clock("2027-01-01 00:00:00");
  Type("555750");
  Keys({kTab});
  Type("DTE");
  Keys({kTab});
  Type("be");
  Keys({kTab});
  Type("Deutsche Telekom");
  Keys({kTab});
  Type("12,5");
  // From the purchase price, field 5, three tabs pass the currency and the date and stop in the
  // count, field 8.
  Tabs(3);
  Type("100");
  Keys({kAltS});
  EXPECT_TRUE(BuyAktie(app));
  ASSERT_EQ(app.pf.AktienAnzahl, 1);
  const TAktie& a = app.pf.Aktien[1];
  EXPECT_GT(a.AktieID, 0);
  EXPECT_EQ(a.DepotID, 2);
  EXPECT_EQ(Row("concat_ws('|',DepotID,WKN,Symbol,Boerse,Name,KaufKurs,Waehrung,Faktor,Stueck,"
                "KaufDatum,Gebuehr1,Gebuehr2,Gebuehr3,Dividende,Beobachten)",
                a.AktieID),
            "2|555750|DTE|BE|Deutsche Telekom|12.5|EUR|1|100|2027-01-01|9.9|0.25|1.5|0|0");
  EXPECT_EQ(con.OpenWindows(), 0);
}

TEST_F(HoldingFormsTest, EscInAnyFieldOfTheBuyFormLeavesEverything) {
  AddStoredHolding(Telekom());
  // The insert statement serves as a printout of the whole record: two records are equal here when
  // their statements are.
  const std::string before = AktieInsertSql(app.pf.Aktien[1], 2);
  // One round for each of the 13 fields: zero tabs leave the cursor in the first, twelve reach the
  // last.
  for (int field = 0; field < 13; ++field) {
    Tabs(field);
    Type("7");
    Keys({kEsc});
    EXPECT_FALSE(BuyAktie(app));
    EXPECT_EQ(app.pf.AktienAnzahl, 1) << field;
    // Position 2 is the slot the purchase would have taken. It must still equal a fresh record, so
    // that a cancelled form leaves no half-filled entry behind the counted ones.
    EXPECT_EQ(AktieInsertSql(app.pf.Aktien[2], 0), AktieInsertSql(TAktie{}, 0)) << field;
    EXPECT_EQ(AktieInsertSql(app.pf.Aktien[1], 2), before);
    EXPECT_EQ(Rows(), "1") << field;
    EXPECT_EQ(con.OpenWindows(), 0);
  }
}

TEST_F(HoldingFormsTest, EscAfterEditingSeveralFieldsRestoresEveryOne) {
  const int pos = AddStoredHolding(Telekom());
  const std::string before = AktieInsertSql(app.pf.Aktien[pos], 2);
  // One text for each of the 13 fields in form order, from WKN to Beobachten. The Tab after the
  // last one wraps to the first field, so Esc is pressed with every edit already taken over by its
  // field.
  for (const char* text : {"NEUWKN", "NEU", "be", "Neuer Name", "99", "usd", "01.01.2001", "5",
                           "1", "2", "3", "4", "j"}) {
    Type(text);
    Keys({kTab});
  }
  Keys({kEsc});
  EditAktie(app, pos);
  EXPECT_EQ(AktieInsertSql(app.pf.Aktien[pos], 2), before);
  EXPECT_EQ(Row("Name", app.pf.Aktien[pos].AktieID), "Deutsche Telekom");
}

TEST_F(HoldingFormsTest, EditSavesEveryColumnAndReportsNoPurchase) {
  const int pos = AddStoredHolding(Telekom());
  // The holding was built for depot 2. Saving it while depot 3 is current has to move it there,
  // both in memory and in the row.
  app.pf.CurrentDepot = 3;
  Tabs(3);
  Type("Telekom AG");
  Keys({kCtrlEnter});
  EditAktie(app, pos);
  const TAktie& a = app.pf.Aktien[pos];
  EXPECT_EQ(a.Name, "Telekom AG");
  EXPECT_EQ(a.DepotID, 3);
  EXPECT_EQ(Row("concat_ws('|',DepotID,Name,KaufKurs,Stueck,KaufDatum)", a.AktieID),
            "3|Telekom AG|12.5|10|2002-12-19");
  // Still one row: the edit updates the stored holding and adds none.
  EXPECT_EQ(Rows(), "1");
}

TEST_F(HoldingFormsTest, SaveKeysTakeTheValueOfTheirField) {
  for (Key save : {kAltS, kCtrlEnter}) {
    // Four tabs reach the purchase price. No Tab follows the typed 42, so the save key itself has
    // to take over the text of the field it is pressed in.
    Tabs(4);
    Type("42");
    Keys({save});
    EXPECT_TRUE(BuyAktie(app));
    // Each round buys one more holding, so the newest stands at the position equal to the count.
    const TAktie& a = app.pf.Aktien[app.pf.AktienAnzahl];
    EXPECT_EQ(a.KaufKurs, 42);
    EXPECT_EQ(a.Stueck, 1);  // saved without a count
    EXPECT_EQ(Row("concat_ws('|',KaufKurs,Stueck)", a.AktieID), "42|1");
  }
}

TEST_F(HoldingFormsTest, NumberFieldsTakeOnlyNumbers) {
  const int pos = AddStoredHolding(Telekom());
  // The field number counts from 1. An accepted number comes back right-aligned with fixed
  // decimals; text that is refused stays as typed and the stored value is kept, as with "1.234,5",
  // where the count remains 10. A count of 0 is the exception that turns into 1.
  struct Case {
    int field;
    const char* typed;
    const char* shown;
    const char* column;
    const char* stored;
  } cases[] = {
      {5, "0", "      0.00", "KaufKurs", "0"},
      {5, "abc", "abc       ", "KaufKurs", "12.5"},
      {8, "0", "      1.00", "Stueck", "1"},
      {8, "2,5", "      2.50", "Stueck", "2.5"},
      {8, "1.234,5", "1.234,5   ", "Stueck", "10"},
      {10, "1,125", "   1.12500", "Gebuehr2", "1.125"},
      {12, "-0,5", "     -0.50", "Dividende", "-0.5"},
  };
  for (const Case& c : cases) {
    app.pf.Aktien[pos] = Telekom();
    // Rebuilding the record drops its id, so it is set again to that of the only row in the table.
    app.pf.Aktien[pos].AktieID = 1;
    // The form writes the fields it changed: the row starts as the holding does.
    tdb.Exec(AktieUpdateSql(app.pf.Aktien[pos], app.pf.Aktien[pos].DepotID));
    Tabs(c.field - 1);
    Type(c.typed);
    // Tab leaves the field and makes the form rewrite it; the wait for Alt-S is then the screen
    // that BuyField reads.
    Keys({kTab, kAltS});
    EditAktie(app, pos);
    EXPECT_EQ(BuyField(c.field, 10), c.shown) << c.typed;
    EXPECT_EQ(Row(c.column, 1), c.stored) << c.typed;
  }
}

TEST_F(HoldingFormsTest, DateFieldNormalisesOrBlanks) {
  const int pos = AddStoredHolding(Telekom());
  // The cases build on each other because the holding is not reset between them. A refused date
  // blanks the field but keeps the stored one, so "gestern" must leave the 2002-03-05 saved by the
  // case before it. In "5.3.02" the two-digit year is read as 2002.
  struct Case {
    const char* typed;
    const char* shown;
    const char* stored;
  } cases[] = {
      {"31.02.2003", "          ", "2002-12-19"},
      {"1,2,2003", "01.02.2003", "2003-02-01"},
      {"5.3.02", "05.03.2002", "2002-03-05"},
      {"gestern", "          ", "2002-03-05"},
  };
  for (const Case& c : cases) {
    Tabs(6);
    Type(c.typed);
    Keys({kTab, kAltS});
    EditAktie(app, pos);
    EXPECT_EQ(BuyField(7, 10), c.shown) << c.typed;
    EXPECT_EQ(Row("KaufDatum", app.pf.Aktien[pos].AktieID), c.stored) << c.typed;
  }
}

TEST_F(HoldingFormsTest, TextFieldsAndCapitals) {
  const int pos = AddStoredHolding(Telekom());
  Tabs(2);
  Type("be");
  // Three tabs lead from Boerse, field 3, to Waehrung, field 6.
  Keys({kTab, kTab, kTab});
  Type("\x84ur");  // äur
  Keys({kTab, kAltS});
  EditAktie(app, pos);
  EXPECT_EQ(BuyField(3, 3), "BE ");
  EXPECT_EQ(BuyField(6, 3), "\x8EUR");  // ÄUR
  EXPECT_EQ(app.pf.Aktien[pos].Boerse, "BE");
  EXPECT_EQ(app.pf.Aktien[pos].Waehrung, "\x8EUR");
  // The screen and the record hold one byte per character, 8E for the capital umlaut, while the
  // database holds UTF-8: C3 84 for the umlaut, then 55 and 52 for U and R.
  EXPECT_EQ(Row("hex(Waehrung)", app.pf.Aktien[pos].AktieID), "C3845552");
}

TEST_F(HoldingFormsTest, BeobachtenTakesJOrNInEitherCase) {
  // Any other letter keeps the previous state, which is why "x" is tried from 0 and "X" from 1:
  // the same kind of key has to end in N once and in J once.
  struct Case {
    int before;
    const char* typed;
    int after;
    const char* shown;
  } cases[] = {{0, "j", 1, "J"}, {1, "n", 0, "N"}, {0, "x", 0, "N"}, {1, "X", 1, "J"}, {0, "J", 1, "J"}};
  for (const Case& c : cases) {
    TAktie t = Telekom();
    t.Beobachten = c.before;
    const int pos = AddStoredHolding(t);
    Keys({kBackTab});  // from the first field to the last
    Type(c.typed);
    Keys({kTab, kAltS});  // back in the first field, save there
    EditAktie(app, pos);
    EXPECT_EQ(BuyField(13, 1), c.shown) << c.typed;
    EXPECT_EQ(app.pf.Aktien[pos].Beobachten, c.after) << c.typed;
    EXPECT_EQ(Row("Beobachten", app.pf.Aktien[pos].AktieID), std::to_string(c.after));
  }
}

TEST_F(HoldingFormsTest, TabFromTheLastFieldReachesTheFirst) {
  // Thirteen tabs in a form of 13 fields end where they began, so the text lands in WKN.
  Tabs(13);
  Type("ABC");
  Keys({kAltS});
  EXPECT_TRUE(BuyAktie(app));
  EXPECT_EQ(app.pf.Aktien[1].WKN, "ABC");
  // Enter moves on like Tab, the arrow keys like Tab and Shift-Tab.
  Keys({CharKey(keys::kEnter), ExtKey(keys::kDown), ExtKey(keys::kUp)});
  Type("SYM");
  Keys({kAltS});
  EXPECT_TRUE(BuyAktie(app));
  EXPECT_EQ(app.pf.Aktien[2].Symbol, "SYM");
}

TEST_F(HoldingFormsTest, FullTableRefusesAPurchase) {
  // Only the counter is raised; no holdings are stored, which is why the table is expected to have
  // no rows afterwards.
  app.pf.AktienAnzahl = kMaxAktien;
  // This key answers the error message; no form opens to read it.
  Keys({CharKey(' ')});
  EXPECT_FALSE(BuyAktie(app));
  EXPECT_EQ(app.pf.AktienAnzahl, kMaxAktien);
  EXPECT_EQ(Rows(), "0");
  ASSERT_EQ(Count(), 1u);
  // The whole screen as one string, so the searches below do not depend on where the message
  // window stands.
  const std::string screen = Text(0, 1, 1, 80 * 25);
  EXPECT_NE(screen.find("[Fehler]"), std::string::npos);
  // The literal is split because the c after the escape is a hexadecimal digit and would be read
  // as part of it.
  EXPECT_NE(screen.find("h\x94" "chstens 500 Aktien"), std::string::npos);
  EXPECT_NE(screen.find("Weiter mit beliebiger Taste"), std::string::npos);
  EXPECT_EQ(script().Beeps(), 1);
  EXPECT_EQ(con.OpenWindows(), 0);
}

TEST_F(HoldingFormsTest, SaleSavedAtOnceRecordsShownCountNoProceedsAndShownDay) {
  const int pos = AddStoredHolding(Telekom());
  Keys({kCtrlEnter});
  EXPECT_TRUE(SellAktie(app, pos));
  ASSERT_EQ(Count(), 1u);
  // The form as the user sees it is in whole_screens_test.
  EXPECT_EQ(tdb.Scalar("select concat_ws('|',Name,Stueck,Erloes,Datum) as v from verkauft"),
            "Deutsche Telekom|10|0|2003-01-15");
  // Selling everything sets Beobachten in the row, so that the holding with no shares left is
  // watched from then on. The record in memory gets the new count at once but not the flag.
  EXPECT_EQ(Row("concat_ws('|',Stueck,Beobachten)", app.pf.Aktien[pos].AktieID), "0|1");
  EXPECT_EQ(app.pf.Aktien[pos].Stueck, 0);
  EXPECT_EQ(app.pf.Aktien[pos].Beobachten, 0);  // the next load brings it
}

TEST_F(HoldingFormsTest, PartialSaleKeepsTheHoldingOwned) {
  // Selling 4 of 10 leaves 6. Selling 12 is accepted too and leaves -2; as the rest is not zero,
  // the holding does not turn into a watched one in either case.
  struct Case {
    const char* count;
    const char* left;
  } cases[] = {{"4", "6"}, {"12", "-2"}};
  for (const Case& c : cases) {
    const int pos = AddStoredHolding(Telekom());
    Type(c.count);
    Keys({kTab});
    Type("123,45");
    Keys({kTab});
    Type("20.1.03");
    Keys({kAltS});
    EXPECT_TRUE(SellAktie(app, pos));
    EXPECT_EQ(Row("concat_ws('|',Stueck,Beobachten)", app.pf.Aktien[pos].AktieID),
              std::string(c.left) + "|0");
    // Both rounds write to the same table, so the newest sale is picked by its id.
    EXPECT_EQ(tdb.Scalar("select concat_ws('|',Stueck,Erloes,Datum) as v from verkauft order by "
                         "VerkaufID desc limit 1"),
              std::string(c.count) + "|123.45|2003-01-20");
  }
}

// Fund holders hold fractions; the fields show two decimals.
TEST_F(HoldingFormsTest, FieldsOnlyPassedKeepTheStoredValues) {
  TAktie a = Telekom();
  // Each of these values has more decimals than its field shows. If passing a field took its shown
  // text over as the new value, the count 12.345 would lose its third decimal.
  a.Stueck = 12.345;
  a.KaufKurs = 1.2345;
  a.Gebuehr2 = 0.123456;
  a.Dividende = 0.005;
  const int pos = AddStoredHolding(a);
  Tabs(kAktieTabsToLastField);
  Keys({kCtrlEnter});
  EditAktie(app, pos);
  EXPECT_EQ(Row("concat_ws('|',KaufKurs,Stueck,Gebuehr2,Dividende,KaufDatum)", app.pf.Aktien[pos].AktieID),
            "1.2345|12.345|0.123456|0.005|2002-12-19");
}

TEST_F(HoldingFormsTest, SellingTheWholeShownCountSellsTheStoredCount) {
  // The shown count is rounded to two decimals, so selling that number would leave a tiny rest and
  // the holding would not be marked as watched. Both ways out of the untouched field have to sell
  // the full 12.345.
  for (const bool passTheField : {false, true}) {
    SCOPED_TRACE(passTheField ? "count field passed" : "saved in the count field");
    TAktie a = Telekom();
    a.Stueck = 12.345;
    const int pos = AddStoredHolding(a);
    if (passTheField) Keys({kTab});
    Keys({kCtrlEnter});
    EXPECT_TRUE(SellAktie(app, pos));
    EXPECT_EQ(Row("concat_ws('|',Stueck,Beobachten)", app.pf.Aktien[pos].AktieID), "0|1");
    EXPECT_EQ(tdb.Scalar("select Stueck as v from verkauft order by VerkaufID desc limit 1"), "12.345");
  }
}

TEST_F(HoldingFormsTest, CancelledSaleChangesNothing) {
  const int pos = AddStoredHolding(Telekom());
  Type("4");
  Keys({kTab});
  Type("100");
  Keys({kEsc});
  EXPECT_FALSE(SellAktie(app, pos));
  EXPECT_EQ(app.pf.Aktien[pos].Stueck, 10);
  EXPECT_EQ(Row("Stueck", app.pf.Aktien[pos].AktieID), "10");
  EXPECT_EQ(tdb.Scalar("select count(*) as v from verkauft"), "0");
  EXPECT_EQ(con.OpenWindows(), 0);
}

// The date typed first is passed once more before the sale is saved from the count, and has to
// survive that.
TEST_F(HoldingFormsTest, SaleFieldsWrapAround) {
  const int pos = AddStoredHolding(Telekom());
  Keys({kBackTab});  // to the date
  Type("1.2.2003");
  Keys({kTab, kTab, kTab, kTab});  // count, proceeds, date, count
  Type("3");
  Keys({kAltS});
  EXPECT_TRUE(SellAktie(app, pos));
  EXPECT_EQ(tdb.Scalar("select concat_ws('|',Stueck,Datum) as v from verkauft"), "3|2003-02-01");
}

TEST_F(HoldingFormsTest, EmptyListPositionsDoNothing) {
  EditAktie(app, 1);
  EXPECT_FALSE(SellAktie(app, 1));
  // No key was queued and none was asked for: both calls return before a form opens.
  EXPECT_EQ(Count(), 0u);
  EXPECT_EQ(con.OpenWindows(), 0);
}

// The keys of the main loop that open the forms.
class FormKeysTest : public ::testing::Test {
 protected:
  // Has to stay declared before app, which is bound to a member of it; members are initialised in
  // the order of their declaration.
  test::ScreenEnv env{"form_keys"};
  App& app = env.app;

  // Appends its keys to those a test has already queued, then adds Alt-X, without which the loop
  // would not end. The reload comes first so that holdings stored by the test are in the list when
  // the loop starts. A key left over means the loop ended before the script did.
  void Run(std::initializer_list<Key> keys) {
    env.Keys(keys);
    env.Keys({ExtKey(keys::kAltX)});
    ReloadDepot(app);
    MainLoop(app);
    EXPECT_EQ(env.headless().KeysLeft(), 0u);
    EXPECT_EQ(con().OpenWindows(), 0);
  }
  Console& con() { return env.con; }
  // Holding n of the list stands on screen row n + 2; the text starts at column 2, inside the
  // frame.
  std::string ListRow(int n) const { return env.Row(2 + n, 2, 78); }
};

TEST_F(FormKeysTest, InsBuysAndTheListShowsTheNewHolding) {
  env.Keys({ExtKey(keys::kIns)});
  env.Text("555750");
  env.Keys({kTab, kTab, kTab});
  env.Text("Telekom");
  env.Keys({kAltS});
  Run({});
  ASSERT_EQ(app.pf.AktienAnzahl, 1);
  EXPECT_EQ(app.pf.Aktien[1].Name, "Telekom");
  EXPECT_NE(ListRow(1).find("555750 Telekom"), std::string::npos);
  EXPECT_TRUE(env.dir.Exists("MyWGet.Cmd"));
}

TEST_F(FormKeysTest, EnterEditsTheSelectedHoldingAndRedrawsItsLine) {
  env.StoreHolding({.wkn = "1", .name = "Alt", .stueck = 1});
  env.StoreHolding({.wkn = "2", .name = "Zweite", .stueck = 1});
  // Down moves the selection to the second holding, Enter opens its form, and three tabs reach the
  // name.
  env.Keys({ExtKey(keys::kDown), CharKey(keys::kEnter), kTab, kTab, kTab});
  env.Text("Neu");
  env.Keys({kCtrlEnter});
  Run({});
  EXPECT_EQ(app.pf.Aktien[2].Name, "Neu");
  EXPECT_NE(ListRow(2).find("2 Neu"), std::string::npos);
  EXPECT_EQ(env.Attr(2, 4), app.cfg.COLORNORMAL ^ app.cfg.COLORINVERS);  // the bar stays on it
  // Only the selected row may have changed; the first holding keeps its name.
  EXPECT_EQ(env.tdb.Scalar("select group_concat(Name order by AktieID) as v from aktie"), "Alt,Neu");
}

TEST_F(FormKeysTest, ASellsTheSelectedHolding) {
  env.StoreHolding({.wkn = "1", .name = "Alt", .stueck = 7});
  // Ctrl-Enter saves the sale form as it opens, with the full count of 7.
  Run({CharKey('a'), kCtrlEnter});
  EXPECT_EQ(app.pf.Aktien[1].Stueck, 0);
  EXPECT_EQ(env.tdb.Scalar("select concat_ws('|',Name,Stueck) as v from verkauft"), "Alt|7");
  EXPECT_EQ(env.tdb.Scalar("select Beobachten as v from aktie"), "1");
}

}  // namespace
}  // namespace zintra
