/*
 * Checks a depot's exports from the menu key down to the bytes on disk. The fixture tests seed a
 * database, load the depot sorted into memory, queue keys for a headless console and run the real
 * menu; written files, drawn messages and log lines are then compared with what is expected.
 * Report texts are CP850 in memory and become UTF-8 on disk unless the configuration asks for
 * CP850, so the expected bytes depend on where a test looks. Further tests open the menu from the
 * main screen, or check the rules of single lines on portfolios filled by hand, without a
 * database.
 */
#include "ui/export_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/app.h"
#include "base/cp850.h"
#include "base/dates.h"
#include "base/files.h"
#include "base/text.h"
#include "export/export_files.h"
#include "export/export_formats.h"
#include "storage/load_sorted.h"
#include "support/export_seed.h"
#include "support/fake_clock.h"
#include "support/headless_console.h"
#include "support/main_screen_env.h"
#include "support/test_env.h"
#include "ui/depot_window.h"
#include "ui/import_dialog.h"
#include "ui/main_loop.h"

namespace zintra {
namespace {

using test::CrLfLines;
using test::ExportFixture;

class ExportsTest : public ::testing::Test {
 protected:
  // The order matters: the connection must stand before seeding, and LoadSorted can read the
  // holdings into app.pf only once they are stored. The depot's name "Standard" becomes part of
  // the file names, hence "d.Standard.*" throughout.
  void SetUp() override {
    hc.con.BeginScreen();
    tdb.Configure(app.cfg);
    tdb.Connect(app.db);
    test::SeedExportDepot(tdb, 1, test::ExportFixtureDay());
    app.pf.Depots[1] = {1, "Standard"};
    app.pf.ShownDay = test::ExportFixtureDay();
    app.cfg.SORTIEREN = 1;
    LoadSorted(app.db, app.pf, 1, app.cfg.SORTIEREN);
  }

  HeadlessBackend& keys() { return hc.backend; }

  // Runs the menu with one key; the export has closed the menu window.
  void RunMenu(char key) {
    // The key is queued before the call because the menu takes its input from this queue; when the
    // queue runs dry while the menu waits, NoMoreKeys is thrown.
    keys().PushText(std::string(1, key));
    ExportMenu(app);
    EXPECT_EQ(hc.con.OpenWindows(), 0);
  }

  // The saved message, as it was shown last.
  void ExpectSavedMessage(const std::string& file) {
    // \xAF and \xAE are the CP850 quotation marks » and «. The row read below has 80 columns and
    // the words around the path take 20, so directory and file name together must fit in 60.
    const std::string message = "Datei \xAF" + dir.path() + file + "\xAE gespeichert";
    EXPECT_NE(hc.DrawnText(1, 12, 80).find(message), std::string::npos) << hc.DrawnText(1, 12, 80);
  }

  // The fixtures hold the files as written: UTF-8.
  void ExpectFixture(const std::string& written, const std::string& fixture) {
    EXPECT_EQ(CrLfLines(written), CrLfLines(ExportFixture(fixture))) << fixture;
  }
  // A text of the formats (CP850) against the file it becomes.
  void ExpectFixtureText(const std::string& cp850, const std::string& fixture) {
    ExpectFixture(Cp850ToUtf8(cp850), fixture);
  }

  // The shown table's holdings in their order: an export leaves it as it was.
  std::vector<int32_t> TableIds() const {
    // The holdings are counted from 1, so the loop runs up to and including AktienAnzahl.
    std::vector<int32_t> ids;
    for (int i = 1; i <= app.pf.AktienAnzahl; ++i) ids.push_back(app.pf.Aktien[i].AktieID);
    return ids;
  }

  // Members are built in this order and destroyed in reverse: app is constructed from hc.con, so
  // the console must be declared before it, and app is gone before console, database and directory
  // go.
  test::TempProgramDir dir;
  test::TestDatabase tdb{"exports"};
  test::HeadlessConsole hc;
  App app{hc.con};
};

TEST_F(ExportsTest, MenuExportsMatchExpectedFiles) {
  // The keys mix small and capital letters, so the menu has to accept both. The file names double
  // as fixture names.
  const struct {
    char key;
    const char* file;
  } cases[] = {{'a', "d.Standard.txt"}, {'H', "d.Standard.html"}, {'c', "d.Standard.csv"},
               {'I', "d.Standard.Sql"}};
  const std::vector<int32_t> shown = TableIds();
  for (const auto& c : cases) {
    RunMenu(c.key);
    ExpectSavedMessage(c.file);
    ExpectFixture(dir.Read(c.file), c.file);
    EXPECT_EQ(TableIds(), shown) << c.file;
  }
}

// The time is passed in, so the first line is the same on each run and the whole text can be
// compared with the fixture. Date and time of day add up to one number.
TEST_F(ExportsTest, ListeMatchesExpectedFile) {
  ExpectFixtureText(ListeText(app.pf, test::ExportFixtureDay() + EncodeTime(17, 40, 0)),
                    "d.Standard.Liste");
}

TEST_F(ExportsTest, ListeFromMenuCarriesTheCurrentTime) {
  test::FakeClock clock("2026-12-31 23:59:59");
  RunMenu('L');
  ExpectSavedMessage("d.Standard.Liste");
  auto written = CrLfLines(dir.Read("d.Standard.Liste"));
  auto expected = CrLfLines(ExportFixture("d.Standard.Liste"));
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_EQ(written[0], "Thursday, 31.12.2026 23:59:59");
  EXPECT_TRUE(std::equal(written.begin() + 1, written.end(), expected.begin() + 1));
}

TEST_F(ExportsTest, DiscreetScriptWritesOneShareAtTheQuoteBoughtToday) {
  ExpectFixtureText(SqlScript(app.pf, true, test::ExportFixtureDay(), Zeichensatz::Utf8), "d.Standard.discreet.Sql");

  test::FakeClock clock("2027-01-01 00:00:00");
  RunMenu('m');
  std::string expected = ExportFixture("d.Standard.discreet.Sql");
  // The date is the one difference between the two runs: the first call is given the fixture's
  // day, the menu takes the day from the clock. The discreet script goes to the same file name as
  // the full one.
  ReplaceAll(expected, "'2002-12-19'", "'2027-01-01'");
  EXPECT_EQ(CrLfLines(dir.Read("d.Standard.Sql")), CrLfLines(expected));
  // The holdings in memory keep their purchase data.
  EXPECT_EQ(app.pf.Aktien[1].Stueck, 100);
  EXPECT_EQ(app.pf.Aktien[1].KaufKurs, 30.5);
}

TEST_F(ExportsTest, ShortListMatchesExpectedFile) {
  const std::vector<int32_t> shown = TableIds();
  FileError error;
  // The short list has no entry in the menu, so the export is called directly. It is compared byte
  // for byte, not line by line.
  ASSERT_TRUE(ExportSMS(dir.path(), app.pf, "", Zeichensatz::Utf8, &error)) << OsMessage(error.err);
  EXPECT_EQ(dir.Read("d.Standard.SMS"), ExportFixture("d.Standard.SMS"));
  EXPECT_EQ(TableIds(), shown);
}

TEST_F(ExportsTest, NoTrailingSeparatorWhenTheLastPositionIsWritten) {
  app.pf.AktienAnzahl = 6;  // without the watched holding at the end
  auto ascii = CrLfLines(AsciiReport(app.pf));
  ASSERT_GE(ascii.size(), 2u);
  // Splitting leaves an empty piece after the final line break, so size() - 2 is the last real
  // line. \x84 is ä in CP850.
  EXPECT_EQ(ascii[ascii.size() - 2], "W\x84hrung   : 1 EUR = 1.000000 EUR");
  auto html = CrLfLines(HtmlPage(app.pf, Zeichensatz::Utf8));
  ASSERT_GE(html.size(), 3u);
  EXPECT_EQ(html[html.size() - 3], "</tr>");
  EXPECT_EQ(html[html.size() - 2], "</table></body></html>");
}

TEST_F(ExportsTest, WatchedHoldingDoesNotHideAnOwnedOneOfTheSameSymbol) {
  // The watched BMW first, the owned one after it: the owned one is reported.
  app.pf.Aktien[1].Beobachten = 1;
  auto lines = CrLfLines(CsvTable(app.pf));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "\"BMW Stamm\",\"519000.F\",\"32.05\",\"31.40\",\"20000\"");
}

TEST_F(ExportsTest, MenuShowsItsEntriesAndIgnoresOtherKeys) {
  // None of the three keys is a choice, so the menu keeps waiting until the queue is empty. The
  // exception leaves its window open, which lets the checks below read the screen.
  keys().PushKeys({CharKey('x'), ExtKey(keys::kF1), CharKey('S')});
  EXPECT_THROW(ExportMenu(app), NoMoreKeys);
  // Corners at columns 15 and 65, rows 8 and 17; the title starts at column 31.
  EXPECT_EQ(hc.Text(31, 8, 19), "[Kurse exportieren]");
  // The literals are split after \x81 (ü in CP850) because a hex escape takes in all hex digits
  // that follow: without the split the c of "ck" would become part of it.
  const char* rows[] = {"ASCII Textfile", "HTML File", "Liste", "Import File",
                        "Import File diskret (St\x81" "ck=1, Kaufkurs=Kurs)",
                        "CSV (z.B. StarCalc Import)", "Tabelle mit Zahlen und Daten (xlsx)",
                        "Esc - zur\x81" "ck"};
  // Entry r stands in row 9 + r, so the eight entries fill rows 9 to 16. In CP850 a character is
  // one byte, so strlen gives the width in columns.
  for (int r = 0; r < 8; ++r)
    EXPECT_EQ(hc.Text(17, 9 + r, static_cast<int>(std::strlen(rows[r]))), rows[r]);
  EXPECT_EQ(hc.con.CellAt(17, 9).attr, app.cfg.COLORKAUFENHI);   // A
  EXPECT_EQ(hc.con.CellAt(18, 9).attr, app.cfg.COLORKAUFEN);     // S
  EXPECT_EQ(hc.con.CellAt(18, 13).attr, app.cfg.COLORKAUFENHI);  // the m of "Import"
  EXPECT_EQ(hc.con.CellAt(17, 15).attr, app.cfg.COLORKAUFENHI);  // the T of "Tabelle"
  EXPECT_EQ(hc.con.CellAt(18, 16).attr, app.cfg.COLORKAUFENHI);  // the s of "Esc"
  // The exception skipped the menu's own closing; without this the check for zero open windows
  // further down would fail.
  hc.con.CloseWindow();
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no export for other keys";

  keys().PushKeys({CharKey('q'), CharKey(keys::kEsc)});
  ExportMenu(app);
  EXPECT_EQ(hc.con.OpenWindows(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ExportsTest, ReadOnlyExportIsReplacedAndARepeatReplacesAgain) {
  dir.Write("d.Standard.csv", "old\r\n");
  // Writing into a read-only file in place would be refused to an ordinary user. Renaming a new
  // file over it needs write permission on the directory, not on the old file.
  chmod((dir.path() + "d.Standard.csv").c_str(), 0444);
  RunMenu('C');
  ExpectFixture(dir.Read("d.Standard.csv"), "d.Standard.csv");
  app.pf.AktienAnzahl = 1;
  RunMenu('C');
  // Header, one holding and the empty piece after the last line break make 3. Appending to the
  // first export, or leaving its tail, would give more.
  EXPECT_EQ(CrLfLines(dir.Read("d.Standard.csv")).size(), 3u);
}

TEST_F(ExportsTest, FailureIsShownAndLogged) {
  // A directory in the file's place: the rename over it fails.
  std::filesystem::create_directory(dir.path() + "d.Standard.csv");
  std::filesystem::create_directory(dir.path() + "d.Standard.txt");
  RunMenu('C');
  // The box as it waited for the key: corners at rows 9 and 15, columns 3 and 78.
  EXPECT_EQ(hc.DrawnText(36, 9, 8), "[Fehler]");
  EXPECT_NE(hc.DrawnText(4, 11, 74).find(dir.path() + "d.Standard.csv"), std::string::npos);
  const std::string osText = OsMessage(EISDIR);
  EXPECT_EQ(hc.DrawnText(5, 12, static_cast<int>(osText.size())), osText);
  EXPECT_EQ(hc.DrawnCell(5, 12).attr, app.cfg.COLORWARNHI);
  // The beeps add up over the whole test, so the count is kept here and the second failure has to
  // raise it.
  const int beeps = keys().Beeps();
  EXPECT_GT(beeps, 0);
  std::string log = dir.Read("MyZintra.Log");
  // The log line is made of path, operation, "rc:" with the errno value, and the system's text for
  // it.
  EXPECT_NE(log.find(dir.path() + "d.Standard.csv ExportCSV rc:" + std::to_string(EISDIR) + " - " + OsMessage(EISDIR)),
            std::string::npos)
      << log;

  // The text export as well (it once failed silently).
  RunMenu('A');
  EXPECT_GT(keys().Beeps(), beeps);
  EXPECT_NE(hc.DrawnText(4, 11, 74).find(dir.path() + "d.Standard.txt"), std::string::npos);
  log = dir.Read("MyZintra.Log");
  EXPECT_NE(log.find(dir.path() + "d.Standard.txt ExportASCII rc:" + std::to_string(EISDIR) + " - " + OsMessage(EISDIR)),
            std::string::npos)
      << log;
  // The failed export must leave what stood in its place.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "d.Standard.txt"));
}

TEST_F(ExportsTest, SpreadsheetFromTheMenu) {
  RunMenu('t');
  ExpectSavedMessage("d.Standard.xlsx");
  // The content is not compared with a fixture; the two bytes "PK" open a zip file, which an xlsx
  // file is.
  EXPECT_EQ(dir.Read("d.Standard.xlsx").substr(0, 2), "PK") << "a zip archive";

  // A directory in the file's place: shown as the other exports' failures, and logged.
  std::filesystem::remove(dir.path() + "d.Standard.xlsx");
  std::filesystem::create_directory(dir.path() + "d.Standard.xlsx");
  RunMenu('T');
  EXPECT_EQ(hc.DrawnText(36, 9, 8), "[Fehler]");
  EXPECT_NE(hc.DrawnText(4, 11, 74).find(dir.path() + "d.Standard.xlsx"), std::string::npos);
  const std::string osText = OsMessage(EISDIR);
  EXPECT_EQ(hc.DrawnText(5, 12, static_cast<int>(osText.size())), osText);
  // Unlike the other exports' log lines, this one has no "rc:" number between operation and text.
  EXPECT_NE(dir.Read("MyZintra.Log").find(dir.path() + "d.Standard.xlsx ExportXLSX - " + osText),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "d.Standard.xlsx"));
}

TEST_F(ExportsTest, GermanCsvFormFromTheMenu) {
  app.cfg.CSVFORM = CsvForm::Deutsch;
  RunMenu('C');
  const auto lines = CrLfLines(dir.Read("d.Standard.csv"));
  // Header, five holdings and the empty piece after the last line break.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], std::string(kUtf8Bom) + "\"Name\";\"WKN\";\"Kurs Euro\";\"Vortag\";\"Handelsvol\"");
  // This form separates fields by semicolons and writes decimal commas. Quotes inside a name are
  // doubled, so the closing quote of "T-Aktie" and that of the field give three in a row.
  EXPECT_EQ(lines[2], "\"Deutsche Telekom \"\"T-Aktie\"\"\";\"555750.F\";\"10,85\";\"11,10\";\"9876543\"");
  // The second field joins WKN and exchange with a dot; with an empty exchange the dot stays at
  // the end. A volume of 0 is written as a number, not left empty.
  EXPECT_EQ(lines[4], "\"Microsoft Corporation\";\"870747.\";\"52,80\";\"54,00\";\"0\"");
}

TEST_F(ExportsTest, FailedListeIsNotAnnouncedAsSaved) {
  std::filesystem::create_directory(dir.path() + "d.Standard.Liste");
  FileError error;
  EXPECT_FALSE(ExportListe(dir.path(), app.pf, "", Zeichensatz::Utf8, &error));
  EXPECT_EQ(error.path, dir.path() + "d.Standard.Liste");
  EXPECT_EQ(error.err, EISDIR);
  const int drawsBefore = keys().Draws();
  RunMenu('L');
  EXPECT_EQ(keys().SleptMs(), 0) << "no status message pause";
  EXPECT_EQ(hc.DrawnText(1, 12, 80).find("gespeichert"), std::string::npos);
  // Guards the two checks before it: they would also pass if the menu had done nothing at all.
  EXPECT_GT(keys().Draws(), drawsBefore) << "the menu was shown";
}

TEST_F(ExportsTest, DepotNameCannotLeadOutOfTheProgramDirectory) {
  app.pf.Depots[1].Name = "../../x/..";
  // Slashes become underscores while dots stay: "d." + ".._.._x_.." + ".SMS". Without a slash the
  // dots are ordinary characters of one file name.
  EXPECT_EQ(ExportFileName(dir.path(), app.pf, ".SMS"), dir.path() + "d..._.._x_...SMS");
  FileError error;
  ASSERT_TRUE(ExportSMS(dir.path(), app.pf, "", Zeichensatz::Utf8, &error)) << OsMessage(error.err);
  EXPECT_TRUE(dir.Exists("d..._.._x_...SMS"));
}

TEST_F(ExportsTest, NationalCharactersOfTheDepotNameBecomeUtf8OnDisk) {
  app.pf.Depots[1].Name = "B\x94rse";
  // \x94 is ö in CP850; as UTF-8 it takes the two bytes C3 B6.
  EXPECT_EQ(ExportFileName(dir.path(), app.pf, ".txt"), dir.path() + "d.B\xC3\xB6rse.txt");
}

TEST_F(ExportsTest, SqlScriptImportedIntoAnotherDepotGivesTheSameHoldings) {
  RunMenu('I');
  app.pf.Depots[2] = {2, "Zweites"};
  // The script's rows carry 0 as depot number; the import files them under the current depot, so
  // it has to be switched first.
  app.pf.CurrentDepot = 2;
  ImportSqlFile(app, dir.path() + "d.Standard.Sql");
  EXPECT_EQ(tdb.Scalar("select count(*) as v from aktie where depotid = 2"), "7");
  LoadSorted(app.db, app.pf, 2, app.cfg.SORTIEREN);
  // The reloaded depot 2 must produce the script that depot 1 gave, so both texts and order
  // survived the round trip. The day passed here has no effect, as the full script writes the
  // stored purchase dates.
  ExpectFixtureText(SqlScript(app.pf, false, Today(), Zeichensatz::Utf8), "d.Standard.Sql");
}

// The old form (fixed decimals, the count in exponent form, no ";", CP850)
// still imports.
TEST_F(ExportsTest, OldScriptWithoutSemicolonsStillImports) {
  dir.Write("old.Sql",
            "insert into aktie values (0,0,'847652','','DFK','DWS Verm\x94gensbildungsfonds I',70.12,"
            "'EUR',1.000000, 1.23450000000000E+0001,'1999-01-04',0.00000,5.00000,0.00000,0.00,0)\r\n");
  app.pf.Depots[2] = {2, "Zweites"};
  app.pf.CurrentDepot = 2;
  ImportSqlFile(app, dir.path() + "old.Sql");
  // The count 1.2345E+0001 is 12.345, and the second number after the date, 5.00000, is Gebuehr2.
  EXPECT_EQ(tdb.Scalar("select concat(Name, '|', Stueck, '|', Gebuehr2) as v from aktie where depotid = 2"),
            "DWS Verm\x94gensbildungsfonds I|12.345|5");
}

// With ZEICHENSATZ CP850 every export keeps the old bytes: no byte-order mark,
// no charset declaration in the page or the script.
TEST_F(ExportsTest, Cp850SettingKeepsTheOldBytes) {
  app.cfg.ZEICHENSATZ = Zeichensatz::Cp850;
  for (char key : {'A', 'H', 'C', 'I', 'L'}) RunMenu(key);
  EXPECT_EQ(dir.Read("d.Standard.txt"), Utf8ToCp850IfUtf8(ExportFixture("d.Standard.txt")));
  std::string html = Utf8ToCp850IfUtf8(ExportFixture("d.Standard.html"));
  ReplaceAll(html, "<meta charset=\"utf-8\">", "");
  EXPECT_EQ(dir.Read("d.Standard.html"), html);
  // The byte-order mark is cut off before the conversion, as it stands for no character of the
  // text.
  EXPECT_EQ(dir.Read("d.Standard.csv"),
            Utf8ToCp850IfUtf8(ExportFixture("d.Standard.csv").substr(kUtf8Bom.size())));
  // No clock is faked here, so the first line varies and one word with a CP850 ä (\x84) stands for
  // the file.
  EXPECT_NE(dir.Read("d.Standard.Liste").find("Ver\x84nderung"), std::string::npos);
  const std::string script = ExportFixture("d.Standard.Sql");
  // The first line of the UTF-8 script declares the character set; the CP850 script begins with
  // the line after it.
  EXPECT_EQ(dir.Read("d.Standard.Sql"), Utf8ToCp850IfUtf8(script.substr(script.find('\n') + 1)));
}

TEST(ExportKey, OpensTheMenuFromTheMainScreenAndRestoresIt) {
  test::ScreenEnv env("export_key");
  env.StoreHolding({.wkn = "723610", .symbol = "SIE.DE", .name = "Siemens", .kaufKurs = 20,
                  .stueck = 5});
  // The e opens the menu and L picks the list; Alt-X then ends MainLoop, which would otherwise run
  // out of keys.
  env.Text("eL");
  env.Keys({ExtKey(keys::kAltX)});
  ReloadDepot(env.app);
  MainLoop(env.app);
  EXPECT_EQ(env.headless().KeysLeft(), 0u);
  // Snapshot 0 waits for E on the main screen, 1 waits in the menu, 2 for Alt-X.
  ASSERT_EQ(env.Snapshots(), 3u);
  EXPECT_EQ(env.SnapshotRow(1, 8, 31, 19), "[Kurse exportieren]");
  // All 25 rows must look as before the menu opened, so neither its window nor the saved message
  // leaves a trace.
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(env.SnapshotRow(2, y), env.SnapshotRow(0, y)) << y;
  EXPECT_TRUE(env.dir.Exists("d.Standard.Liste"));
}

// Holdings without a database, for the rules of single lines.
TAktie Holding(const std::string& name, double vortag, double kurs) {
  // Count and factor keep their defaults; a test that needs them in a total sets them itself.
  TAktie a;
  a.Name = name;
  a.Vortag = vortag;
  a.AktKurs = kurs;
  return a;
}

TEST(ExportFormats, ShortListOfThreeHoldingsIsOneLine) {
  Portfolio pf;
  pf.Aktien[1] = Holding("Siemens AG", 100, 101.5);
  pf.Aktien[2] = Holding("basf", 50, 49.75);
  pf.Aktien[3] = Holding("XY", 10, 10);
  pf.AktienAnzahl = 3;
  // The name is cut to four letters in capitals and followed by the change in percent, not in
  // money: 49.75 against 50 is -0.25, which is -0.5 %. An entry ends with a space, the last one
  // too.
  EXPECT_EQ(SmsList(pf), "SIEM+1.5 BASF-0.5 XY+0 ");
}

TEST(ExportFormats, DiscreetLineOfAHoldingBoughtAt20) {
  Portfolio pf;
  // A reference into the portfolio, so the later changes to a show up in the next script.
  TAktie& a = pf.Aktien[1];
  a.WKN = "723610";
  a.Symbol = "SIE.DE";
  a.Boerse = "F";
  a.Name = "Siemens";
  a.Waehrung = "EUR";
  a.Faktor = 1;
  a.KaufKurs = 20;
  a.Stueck = 50;
  a.AktKurs = 30;
  a.KaufDatum = EncodeDate(2001, 5, 2);
  a.Gebuehr1 = 9.9;
  a.Gebuehr2 = 0.25;
  a.Dividende = 1.1;
  pf.AktienAnzahl = 1;
  // The quote 30 replaces the price 20, one share the 50, the given day the purchase date, and
  // fees and dividend become 0. In CP850 no character set line comes first.
  EXPECT_EQ(SqlScript(pf, true, EncodeDate(2003, 1, 7), Zeichensatz::Cp850),
            "insert into aktie values (0,0,'723610','SIE.DE','F','Siemens',30,'EUR',1,"
            "1,'2003-01-07',0,0,0,0,0);\r\n");
  EXPECT_EQ(SqlScript(pf, false, 0, Zeichensatz::Cp850),
            "insert into aktie values (0,0,'723610','SIE.DE','F','Siemens',20,'EUR',1,"
            "50,'2001-05-02',9.9,0.25,0,1.1,0);\r\n");
  // Every digit is kept: 0.0345 is no 0.03, a third of a share stays a third.
  a.KaufKurs = 0.0345;
  a.Stueck = 1.0 / 3;
  a.Faktor = 0.9612345678901;
  EXPECT_EQ(SqlScript(pf, false, 0, Zeichensatz::Cp850),
            "insert into aktie values (0,0,'723610','SIE.DE','F','Siemens',0.0345,'EUR',0.9612345678901,"
            "0.3333333333333333,'2001-05-02',9.9,0.25,0,1.1,0);\r\n");
}

TEST(ExportFormats, ListeCutsLongNamesAndAlignsColumns) {
  Portfolio pf;
  pf.Aktien[1] = Holding(std::string(40, 'N'), 0, 12345.678);
  pf.Aktien[2] = Holding("Ohne WKN", 20, 10);
  pf.Aktien[2].Stueck = 1;
  pf.Aktien[2].Faktor = 1;
  pf.AktienAnzahl = 2;
  auto lines = CrLfLines(ListeText(pf, EncodeDate(2002, 12, 22)));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Sunday, 22.12.2002 00:00:00");
  // The name is cut to 34 characters, yet the quote ends at column 51 here and in the next row.
  // With a previous day of 0 there is nothing to divide by, so the change reads ±0.00% (\xF1 is
  // ±).
  EXPECT_EQ(lines[3], std::string(34, 'N') + "         12345.68       0.00   \xF1" "0.00%");
  EXPECT_EQ(lines[4], "Ohne WKN" + std::string(33, ' ') + "     10.00      20.00  -50.00%");
  // The total rests on the second holding, the one given a share count: 10 against 20 is -50 %.
  EXPECT_EQ(lines[6], "Ver\x84nderung Vortag: -50.00%");
}

TEST(ExportFormats, VolumeIsGroupedInThousands) {
  // Zero gives an empty text, a dot appears from 1000 on, and the minus sign stays outside the
  // grouping.
  const struct {
    long long value;
    const char* text;
  } cases[] = {{0, ""}, {7, "7"}, {999, "999"}, {1000, "1.000"}, {1234567, "1.234.567"},
               {-1234, "-1.234"}};
  for (const auto& c : cases) EXPECT_EQ(GroupedVolume(c.value), c.text);
}

TEST(ExportFormats, TimeOfDayFollowsTheDateOnlyWhenNotMidnight) {
  // A date alone is midnight, and DateTimeDe then leaves the time out, while the list's heading
  // prints 00:00:00.
  const double day = EncodeDate(2002, 12, 19);
  EXPECT_EQ(DateTimeDe(day), "19.12.2002");
  EXPECT_EQ(DateTimeDe(day + EncodeTime(7, 5, 9)), "19.12.2002 07:05:09");
}

}  // namespace
}  // namespace zintra
