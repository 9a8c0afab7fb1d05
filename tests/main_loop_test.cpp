/*
 * Drives the main key loop with queued keys and checks the screen, the program state and the
 * database afterwards. A test stores holdings, depots and quotes, queues its keys and calls Run,
 * which reloads the depot and lets MainLoop work until Alt-X. Screen contents are read as text by
 * row and column, both counted from 1, either as they are at the end or as a snapshot taken at a
 * certain key read, counted from 0. The fixture's environment is shared by all runs of one test,
 * so state such as the shown day or the settings carries over from one run to the next.
 */
#include "ui/main_loop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/dates.h"
#include "base/text.h"
#include "portfolio/sort_orders.h"
#include "storage/load.h"
#include "support/fake_clock.h"
#include "support/main_screen_env.h"
#include "ui/import_dialog.h"
#include "ui/main_screen.h"

namespace zintra {
namespace {

using test::SeedHolding;
using test::SeedQuote;

const Key kUp = ExtKey(keys::kUp), kDown = ExtKey(keys::kDown), kLeft = ExtKey(keys::kLeft),
          kRight = ExtKey(keys::kRight), kPgDn = ExtKey(keys::kPgDn), kPgUp = ExtKey(keys::kPgUp),
          kHome = ExtKey(keys::kHome), kF1 = ExtKey(keys::kF1), kAltX = ExtKey(keys::kAltX);

// Two digits keep the names three characters wide and in number order: 9 gives H09, 12 gives H12.
// This holds up to 99.
std::string Nr(int i) { return (i < 10 ? "H0" : "H") + std::to_string(i); }

// Holds the program state and the simulated screen, with helpers that read the parts of the main
// screen the tests compare.
class MainLoopTest : public ::testing::Test {
 protected:
  test::ScreenEnv env{"main_loop"};
  App& app = env.app;

  void AddHoldings(int depot, int count) {
    for (int i = 1; i <= count; ++i)
      env.StoreHolding({.depot = depot, .symbol = Nr(i), .name = Nr(i), .kaufKurs = 1, .stueck = 1});
  }
  // Keys queued earlier with env.Keys are read before the ones given here, so a test can queue
  // text or loops of keys first and then call this with the rest or with an empty list. The reload
  // brings holdings stored since the last run into app.pf. Alt-X ends the loop, and the check for
  // leftover keys catches a run that ended too soon.
  void Run(std::initializer_list<Key> keys) {
    env.Keys(keys);
    env.Keys({kAltX});
    ReloadDepot(app);
    MainLoop(app);
    EXPECT_EQ(env.headless().KeysLeft(), 0u);
  }
  // Screen row of the bar: the list row whose name cell is inverted.
  int BarRow() const {
    // Gives 0 when no row is inverted and -1 when more than one is, so a comparison with a row
    // number also proves that there is just one bar. Rows 3 to 12 are the ten list rows of the
    // default screen.
    int found = 0;
    for (int y = 3; y <= 12; ++y)
      if (env.Attr(2, y) == (app.cfg.COLORNORMAL ^ app.cfg.COLORINVERS)) found = found ? -1 : y;
    return found;
  }
  // The holdings of AddHoldings are given no WKN, and their name is then expected at column 2.
  std::string Name(int y) const { return env.Row(y, 2, 3); }
  std::string Marks() const { return env.Row(3, 1, 1) + env.Row(4, 1, 1); }
};

TEST_F(MainLoopTest, ScrollingTwelveHoldingsOnTenRows) {
  AddHoldings(1, 12);
  struct Case {
    int downs, ups;
    std::string top;   // holding on the first list row
    int barRow;        // screen row of the bar
    std::string panel;  // holding in the detail panel
    std::string marks;  // column 1 of rows 3 and 4
  };
  // Screen bytes of the character set with line drawing: B3 is the plain frame line, 1E the up
  // mark and 1F the down mark. The up mark replaces the frame on row 3, the down mark the one on
  // row 4.
  const std::string down = "\xB3\x1F", up = "\x1E\xB3", both = "\x1E\x1F";
  // The list scrolls only when the bar would leave it. Ten downs select H11, so the top moves to
  // H02 and the bar stays on row 12. From H12, nine ups move just the bar to row 3, and the tenth
  // scrolls the top back to H02.
  const Case cases[] = {
      {0, 0, "H01", 3, "H01", down},   {9, 0, "H01", 12, "H10", down},
      {10, 0, "H02", 12, "H11", both}, {11, 0, "H03", 12, "H12", up},
      {12, 0, "H03", 12, "H12", up},   // the last holding: nothing more
      {11, 1, "H03", 11, "H11", up},   {11, 9, "H03", 3, "H03", up},
      {11, 10, "H02", 3, "H02", both}, {11, 11, "H01", 3, "H01", down},
      {0, 1, "H01", 3, "H01", down},  // the first: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.downs) + " down, " + std::to_string(c.ups) + " up");
    for (int i = 0; i < c.downs; ++i) env.Keys({kDown});
    for (int i = 0; i < c.ups; ++i) env.Keys({kUp});
    // Each run starts at H01 again, although the environment is the same; the counts in the table
    // rely on that.
    Run({});
    EXPECT_EQ(Name(3), c.top);
    // The rows must follow on from the top one without a gap: with H02 on row 3, row 12 shows 2 +
    // 12 - 3 = 11, so H11.
    for (int y = 4; y <= 12; ++y) EXPECT_EQ(Name(y), Nr(std::stoi(c.top.substr(1)) + y - 3)) << y;
    EXPECT_EQ(BarRow(), c.barRow);
    EXPECT_EQ(env.Row(15, 15, 3), c.panel);
    EXPECT_EQ(Marks(), c.marks);
  }
}

TEST_F(MainLoopTest, ArrowsSwitchToTheNextExistingDepotAndWrap) {
  env.NameDepot(3, "Drei");
  env.NameDepot(9, "Neun");
  AddHoldings(3, 2);
  struct Case {
    int start;
    std::vector<Key> keys;
    int end;
  };
  // The depots are 1, 3 and 9, so the numbers between are skipped: right from 1 goes to 3, right
  // from 9 wraps to 1, and left from 1 wraps to 9.
  const Case cases[] = {
      {9, {kRight}, 1}, {1, {kLeft}, 9}, {3, {kRight, kRight}, 1}, {1, {kRight}, 3}, {9, {kLeft}, 3},
  };
  for (const Case& c : cases) {
    app.pf.CurrentDepot = c.start;
    for (Key k : c.keys) env.Keys({k});
    Run({});
    EXPECT_EQ(app.pf.CurrentDepot, c.end) << c.start;
    // The name is padded and cut to eight characters, so remains of a longer name shown before
    // would be noticed.
    EXPECT_EQ(env.Row(21, 15, 8), Cut(app.pf.Depots[c.end].Name + "        ", 8));
    // Only depot 3 has holdings, so the count shows that the switch also loaded the list.
    EXPECT_EQ(app.pf.AktienAnzahl, c.end == 3 ? 2 : 0);
  }
}

TEST_F(MainLoopTest, ArrowsWithOneDepotDoNothing) {
  AddHoldings(1, 3);
  Run({kDown, kRight, kLeft});
  EXPECT_EQ(app.pf.CurrentDepot, 1);
  EXPECT_EQ(BarRow(), 4);  // no reload: the selection stayed
}

TEST_F(MainLoopTest, TheChosenOrderSurvivesADepotSwitch) {
  env.NameDepot(2, "Zwei");
  // Stored in the order 2, 5, 3 with purchase dates 37008, 37005 and 37007. The expected list N5,
  // N3, N2 is neither the order of storing nor that of the symbols S2, S3, S5.
  for (int kurs : {2, 5, 3})
    env.StoreHolding({.depot = 2, .symbol = "S" + std::to_string(kurs), .name = "N" + std::to_string(kurs),
                    .kaufKurs = 1.0 * kurs, .stueck = 1, .kaufDatum = 37010.0 - kurs});
  app.cfg.SORTIEREN = 0;
  // The order is chosen while depot 1 is shown; the switch to depot 2 comes after it and must
  // apply it to the newly loaded list.
  Run({CharKey('s'), CharKey('k'), kRight});
  EXPECT_EQ(app.cfg.SORTIEREN, 2);
  ASSERT_EQ(app.pf.AktienAnzahl, 3);
  EXPECT_EQ(env.Row(3, 2, 2), "N5");
  EXPECT_EQ(env.Row(4, 2, 2), "N3");
  EXPECT_EQ(env.Row(5, 2, 2), "N2");
}

// Adds a fixed clock and one holding with two quotes, on Tuesday 10 and Friday 13 December 2002.
// The clock is a member of this class, so it is set only after the environment of the base class
// has been built.
class DayNavigationTest : public MainLoopTest {
 protected:
  test::FakeClock clock{"2027-01-02 12:00:00"};  // a Saturday
  const double monday = EncodeDate(2002, 12, 16);
  void SetUp() override {
    int id = env.StoreHolding({.symbol = "X", .name = "Xetra", .kaufKurs = 40, .stueck = 1});
    env.AddQuote(id, {.zeit = EncodeDate(2002, 12, 10) + EncodeTime(10, 0, 0), .kurs = 40});
    env.AddQuote(id, {.zeit = EncodeDate(2002, 12, 13) + EncodeTime(17, 0, 0), .kurs = 44});
  }
};

TEST_F(DayNavigationTest, PageDownSkipsTheWeekendAndStopsAtTheFirstQuote) {
  struct Case {
    int pgdn;
    double day;
    const char* shown;
  };
  // From Monday the 16th one step lands on Friday the 13th, and three more reach Tuesday the 10th.
  // Further steps stay there, because the start of that day is already before the first quote.
  const Case cases[] = {
      {1, EncodeDate(2002, 12, 13), "[Fre, 13.12.2002]"},
      {4, EncodeDate(2002, 12, 10), "[Die, 10.12.2002]"},
      {6, EncodeDate(2002, 12, 10), "[Die, 10.12.2002]"},  // not later than the first quote (10:00)
  };
  for (const Case& c : cases) {
    app.pf.ShownDay = monday;
    for (int i = 0; i < c.pgdn; ++i) env.Keys({kPgDn});
    Run({});
    EXPECT_EQ(app.pf.ShownDay, c.day) << c.pgdn;
    EXPECT_EQ(env.Row(1, 2, 17), c.shown);
  }
  // The last case ended on the 10th, so its price 40 is shown and not the later 44.
  EXPECT_EQ(env.Row(3, 36, 9), "    40.00");  // the quote of the day shown
}

TEST_F(DayNavigationTest, PageUpSkipsTheWeekendHomeGoesToToday) {
  app.pf.ShownDay = EncodeDate(2002, 12, 13);
  Run({kPgUp});
  EXPECT_EQ(app.pf.ShownDay, monday);
  // Monday has no quote, and Friday's 44 is not shown in its place.
  EXPECT_EQ(env.Row(3, 36, 9), "     0.00");

  app.pf.ShownDay = EncodeDate(2002, 12, 13);
  Run({kHome});
  // Home goes to today even on a Saturday; only the step keys skip the weekend.
  EXPECT_EQ(app.pf.ShownDay, Today());

  Run({kPgUp});  // today: nothing later to show
  EXPECT_EQ(app.pf.ShownDay, Today());
}

// The keys on either side of a weekend and of the turn of the year; PgUp
// stops on a weekday only, even after today when today is a weekend day.
TEST_F(DayNavigationTest, DayKeysAroundTheWeekendAndTheNewYear) {
  struct Case {
    const char* now;
    const char* shown;
    Key key;
    const char* after;  // the day display afterwards
  };
  // PgUp moves only while the shown day is before today, and then to the next weekday, even if
  // that lies after today: on Saturday the 2nd, Friday leads to Monday the 4th, from where it goes
  // no further. PgDn goes to the weekday before, so both Saturday the 2nd and Monday the 4th lead
  // to Friday the 1st. New Year's Day counts as an ordinary weekday.
  const Case cases[] = {
      {"2027-01-04 09:00:00", "2027-01-01", kPgUp, "[Mon, 04.01.2027]"},
      {"2027-01-04 09:00:00", "2027-01-04", kPgUp, "[Mon, 04.01.2027]"},  // nothing after today
      {"2027-01-02 12:00:00", "2027-01-01", kPgUp, "[Mon, 04.01.2027]"},  // after today
      {"2027-01-03 23:59:59", "2027-01-01", kPgUp, "[Mon, 04.01.2027]"},
      {"2027-01-03 23:59:59", "2027-01-04", kPgUp, "[Mon, 04.01.2027]"},  // later than today already
      {"2027-01-01 00:00:00", "2026-12-31", kPgUp, "[Fre, 01.01.2027]"},
      {"2027-01-04 09:00:00", "2027-01-04", kPgDn, "[Fre, 01.01.2027]"},
      {"2027-01-04 09:00:00", "2027-01-01", kPgDn, "[Don, 31.12.2026]"},
      {"2027-01-04 09:00:00", "2027-01-02", kPgDn, "[Fre, 01.01.2027]"},
      {"2027-01-02 12:00:00", "2026-12-20", kHome, "[Sam, 02.01.2027]"},
      {"2027-01-04 00:00:00", "2026-12-20", kHome, "[Mon, 04.01.2027]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.now) + " from " + c.shown);
    // Set for each case before the run, since the loop compares the shown day with the current
    // one.
    clock.Set(c.now);
    app.pf.ShownDay = test::DateTimeOf(c.shown);
    Run({c.key});
    EXPECT_EQ(env.Row(1, 2, 17), c.after);
  }
}

// The list must be loaded again although the chosen number is the one shown before the deletion.
// If the loop took depot 3 as still shown, the list of depot 1 would stay under that number, and
// saving its holding would move it to depot 3.
TEST_F(MainLoopTest, ADepotChosenAfterADeletionIsLoadedAlsoUnderTheNumberShownBefore) {
  env.NameDepot(2, "Zwei");
  env.NameDepot(3, "Drei");
  const int one = env.StoreHolding({.depot = 1, .symbol = "EINS", .name = "Eins", .kaufKurs = 1, .stueck = 1});
  env.StoreHolding({.depot = 3, .symbol = "DREI", .name = "Drei", .kaufKurs = 1, .stueck = 1});
  // Depot 3 shown; delete depot 2 (depot 1 is loaded), choose 3; save the first holding unchanged.
  Run({kRight, kRight, CharKey('d'), kDown, ExtKey(keys::kDel), CharKey('j'), CharKey('3'),
       CharKey(keys::kEnter), CharKey(keys::kCtrlEnter)});
  EXPECT_EQ(app.pf.CurrentDepot, 3);
  ASSERT_EQ(app.pf.AktienAnzahl, 1);
  EXPECT_EQ(app.pf.Aktien[1].Name, "Drei");
  EXPECT_EQ(Name(3), "Dre");
  // The save must not have touched the holding of depot 1.
  EXPECT_EQ(env.tdb.Scalar("select DepotID as v from aktie where AktieID = " + std::to_string(one)), "1");
}

TEST_F(MainLoopTest, SpaceSwitchesDiscreetMode) {
  AddHoldings(1, 2);
  Run({CharKey(' ')});
  EXPECT_TRUE(app.cfg.DISKRET);
  // Discreet mode blanks these six columns. The setting lives in app.cfg, so the second run starts
  // with it on and the same key turns it off again.
  EXPECT_EQ(env.Row(3, 29, 6), "      ");
  Run({CharKey(' ')});
  EXPECT_FALSE(app.cfg.DISKRET);
  EXPECT_EQ(env.Row(3, 29, 6), "  1.00");
}

TEST_F(MainLoopTest, KeyHelpOnAFullScreen) {
  AddHoldings(1, 1);
  // The key that closes the help is used up by it: the three reads are F1, x and Alt-X.
  Run({kF1, CharKey('x')});
  // Snapshots: the loop's first key, the help's key, the loop's last key.
  ASSERT_EQ(env.Snapshots(), 3u);
  // The window itself is in whole_screens_test.
  EXPECT_NE(env.ShownText(1).find("[Tastaturbelegung]"), std::string::npos);
  EXPECT_EQ(env.Row(3, 1, 4), "\xB3H01");  // closed again
}

TEST(MainLoopSmallScreen, KeyHelpInPagesOn18Rows) {
  test::FakeClock clock("2027-01-04 10:00:00");
  test::ScreenEnv env("main_loop_small", 80, 18);
  // x turns to the second page, y closes the window, and only then does the loop read again. No
  // holdings are stored, so the list behind the window is empty.
  env.Keys({kF1, CharKey('x'), CharKey('y'), kAltX});
  MainLoop(env.app);
  ASSERT_EQ(env.Snapshots(), 4u);
  // Window rows 2..17 below the top row; 13 lines and the prompt per page.
  EXPECT_EQ(env.ShownText(1), R"(┌[Mon, 04.01.2027]─────────────────────────────────────────────────────────────┐
│WKN Name     ╔═══════════════[Tastaturbelegung]════════════════╗n EUR  Gewinn%│
│             ║ ↑↓       Aktie auswählen                        ║              │
│             ║ Einfg    Aktie in's Depot aufnehmen             ║              │
│             ║ Entf     Aktie aus dem Depot löschen            ║              │
└─────────────║ Enter    Aktie bearbeiten                       ║──────────────┘
┌─────────────║ S        Aktien sortieren                       ║──────────────┐
│             ║ R        Kurse neu einlesen                     ║              │
│             ║ E        Kurse/Depot exportieren                ║              │
│             ║ D        Depot auswählen, anlegen, löschen      ║              │
│             ║ ←→       Voriges,nächstes Depot auswählen       ║              │
│             ║ V        Aktie in anderes Depot verschieben     ║              │
│             ║ K        Aktie in anderes Depot kopieren        ║              │
│      Depot: ║ Space    Diskret an/aus (Schalter)              ║              │
│             ║ W        MyWGet.Cmd ausführen (online)          ║              │
│Veränderung V║           Weiter mit beliebiger Taste           ║              │
│Depotwert Kau╚═════════════════════════════════════════════════╝nn%:     ±0.00│
└──────────────────────────────────────────────────────────────────────────────┘)");
  // The remaining nine of the 22 lines. The window keeps the size of the first page, and the four
  // rows left over are cleared.
  EXPECT_EQ(env.ShownText(2), R"(┌[Mon, 04.01.2027]─────────────────────────────────────────────────────────────┐
│WKN Name     ╔═══════════════[Tastaturbelegung]════════════════╗n EUR  Gewinn%│
│             ║ N        Kursverlauf nachladen (online)         ║              │
│             ║ Q        Kursquellen anzeigen                   ║              │
│             ║ P        Aktien-Split                           ║              │
└─────────────║ I        Aktien-Info                            ║──────────────┘
┌─────────────║ G        Chart der Aktie und des Depots         ║──────────────┐
│             ║ M        Depot importieren                      ║              │
│             ║ Pos1     Kurse von heute anzeigen               ║              │
│             ║ PgUp/Dwn Ein Tag vor/zurück                     ║              │
│             ║ Alt-X    MyZintra v1.21 (19.12.2002) beenden    ║              │
│             ║                                                 ║              │
│             ║                                                 ║              │
│      Depot: ║                                                 ║              │
│             ║                                                 ║              │
│Veränderung V║           Weiter mit beliebiger Taste           ║              │
│Depotwert Kau╚═════════════════════════════════════════════════╝nn%:     ±0.00│
└──────────────────────────────────────────────────────────────────────────────┘)");
  EXPECT_EQ(env.SnapshotRow(3, 2, 2, 3), "WKN");  // closed: the main screen again
}

TEST_F(MainLoopTest, TextPastedOnTheMainScreenIsNoKey) {
  AddHoldings(1, 2);
  Run({PastedShiftIns()});
  ASSERT_EQ(env.Snapshots(), 2u);
  // Snapshot 0 was taken before the pasted key was handled, snapshot 1 at Alt-X after it; the two
  // must agree over the whole screen.
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(env.SnapshotRow(1, y), env.SnapshotRow(0, y)) << y;
  EXPECT_EQ(app.pf.AktienAnzahl, 2);
}

TEST_F(MainLoopTest, KeysOnAnEmptyListChangeNothing) {
  // A run without keys gives the screen to compare with.
  Run({});
  std::vector<std::string> before;
  for (int y = 1; y <= 25; ++y) before.push_back(env.Row(y, 2, 55));  // without the clock's place
  // Enter and the letters act on the selected holding, and here there is none. If one of them
  // opened a window, it would take the following keys, and the screen or the count of leftover
  // keys could differ.
  Run({CharKey(keys::kEnter), CharKey('a'), CharKey('p'), CharKey('i'), CharKey('v'), CharKey('k'),
       kUp, kDown, CharKey('#')});
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(env.Row(y, 2, 55), before[y - 1]) << y;
}

// Calls the dialog directly, without the main loop, so no Alt-X is needed. Enter tries the file, x
// dismisses the error and Esc leaves the field, which gives the result false.
TEST_F(MainLoopTest, ImportOfAMissingFileShowsTheErrorAndReturnsToTheField) {
  env.Text("fehlt.Sql");
  env.Keys({CharKey(keys::kEnter), CharKey('x'), CharKey(keys::kEsc)});
  EXPECT_FALSE(ImportDialog(app));
  // Nine letters, Enter, x and Esc make twelve reads. Snapshot 0 is the empty dialog at the first
  // letter, 10 the error waiting for a key, and 11 the field again.
  ASSERT_EQ(env.Snapshots(), 12u);
  EXPECT_EQ(env.SnapshotRow(0, 10, 34, 13), "[Importieren]");
  EXPECT_EQ(env.SnapshotRow(0, 11, 4, 10), "Dateiname:");
  EXPECT_NE(env.SnapshotRow(10, 12).find("Kann Datei nicht laden"), std::string::npos);
  EXPECT_NE(env.SnapshotRow(10, 13).find("Weiter mit beliebiger Taste"), std::string::npos);
  EXPECT_EQ(env.SnapshotRow(11, 11, 15, 10), "fehlt.Sql ");  // the name typed is still there
  EXPECT_EQ(env.headless().Beeps(), 1);
  EXPECT_EQ(env.con.OpenWindows(), 0);
}

TEST_F(MainLoopTest, ImportThroughTheKeyShowsTheNewHoldings) {
  env.NameDepot(2, "Zwei");
  // Set before the run, because the run reloads the current depot and the import stores into it.
  app.pf.CurrentDepot = 2;
  env.dir.Write("neu.Sql", test::ExportLine("111111", "Neu eins") + "\r\n" +
                               test::ExportLine("222222", "Neu zwei") + "\r\n");
  // M opens the dialog, the text then goes into its field, and the Enter given to Run starts the
  // import. The order of these calls is the order in which the keys are read.
  env.Keys({CharKey('m')});
  env.Text(env.dir.path() + "neu.Sql");
  Run({CharKey(keys::kEnter)});
  EXPECT_EQ(app.pf.AktienAnzahl, 2);
  EXPECT_EQ(env.Row(3, 2, 15), "111111 Neu eins");
  EXPECT_EQ(env.Row(4, 2, 15), "222222 Neu zwei");
  // The rows are in the database under depot 2, not just in the list on the screen.
  EXPECT_EQ(env.tdb.Scalar("select count(*) as v from aktie where depotid=2"), "2");
}

// A bare name is the program directory's file, where the exports go; not
// the working directory's file of that name.
TEST_F(MainLoopTest, ImportOfABareNameReadsTheProgramDirectorysFile) {
  // Both files have the same name; the numbers 111111 and 999999 tell which one was read.
  env.dir.Write("neu.Sql", test::ExportLine("111111", "Im Programm") + "\r\n");
  std::filesystem::create_directory(env.dir.path() + "arbeit");
  env.dir.Write("arbeit/neu.Sql", test::ExportLine("999999", "Im Arbeitsordner") + "\r\n");
  // Remembers the working directory when created and restores it at the end of the test body, even
  // when a check ends the test early. It must exist before the directory is changed, otherwise it
  // would remember the wrong one. The directory belongs to the whole process, so later tests would
  // otherwise start in arbeit.
  struct WorkingDir {
    std::filesystem::path before = std::filesystem::current_path();
    ~WorkingDir() { std::filesystem::current_path(before); }
  } restored;
  std::filesystem::current_path(env.dir.path() + "arbeit");
  env.Keys({CharKey('m')});
  env.Text("neu.Sql");
  Run({CharKey(keys::kEnter)});
  EXPECT_EQ(app.pf.AktienAnzahl, 1);
  EXPECT_EQ(env.Row(3, 2, 16), "111111 Im Progra");  // the name column is 9 wide
}

}  // namespace
}  // namespace zintra
