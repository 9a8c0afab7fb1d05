/*
 * Runs ParseCommandLine against a seeded test database and a headless console, and checks the exit
 * code, the exported files, the printed messages and the log. The fixture writes a settings file
 * and fills depot 1; Run() then sets the arguments and turns a thrown ExitProgram into a number.
 * An export ends the run by throwing and leaves the database session closed, so the tests that go
 * through several exports build a fresh App for each. The program directory is shared by those
 * runs, so their files are removed or told apart by name.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "app/app.h"
#include "base/dates.h"
#include "base/exit_program.h"
#include "base/files.h"
#include "support/fake_clock.h"
#include "support/program_state.h"
#include "support/export_seed.h"
#include "support/headless_console.h"
#include "support/run_program.h"
#include "support/test_env.h"

namespace zintra {
namespace {

using test::CrLfLines;

// Stands for a start that goes on. 0 would not do, because it is a real exit code here: /EL with a
// bad number ends with it.
constexpr int kNoExit = -1;


class CommandLineTest : public ::testing::Test, public test::DatabaseState {
 protected:
  CommandLineTest() : DatabaseState("command_line") {}
  test::FakeClock clock{"2027-01-04 10:00:00"};  // a Monday
  void SetUp() override {
    // The settings file orders by WKN; the run had chosen the gain order.
    dir.Write("MyZintra.Cfg", "MYHOST localhost\r\nMYUSER root\r\nMYPASSWORD\r\nMYDB " + tdb.name() +
                                  "\r\nSORTIEREN 1\r\n");
    // The file says 1 and memory says 4, so a 1 found after an export shows that the settings were
    // read again.
    app.cfg.SORTIEREN = 4;
    // Quoted today: the quotes the start imported just before.
    test::SeedExportDepot(tdb, 1, Today());
    // Run() goes straight to the command line, so the depot is entered by hand; /EL3 and /es10
    // below name depots that are not entered.
    app.pf.Depots[1] = {1, "Standard"};
  }

  // The exit code, or kNoExit when the start goes on.
  int Run(std::vector<std::string> args) {
    // Replaces the arguments of the call before, but the app stays the same: a flag such as NoWget
    // carries over to a second call in one test.
    app.args = std::move(args);
    try {
      ParseCommandLine(app);
    } catch (const ExitProgram& e) {
      return e.code;
    }
    return kNoExit;
  }

  std::vector<std::string> Printed() { return headless().Printed(); }

  // The order of a directory_iterator is unspecified, so the result can be compared directly only
  // while at most one export is expected, as in the cases below.
  std::vector<std::string> ExportFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      std::string name = e.path().filename().string();
      if (name.starts_with("d.")) names.push_back(name);
    }
    return names;
  }

  // A missing log counts as text not found, so a check for absence also holds when nothing has
  // been logged yet.
  bool Logged(const std::string& text) const {
    return dir.Exists("MyZintra.Log") && dir.Read("MyZintra.Log").find(text) != std::string::npos;
  }
};

// The same mistake ends differently by option: a bad number gives 0 for /EL, 4000 for /ES and 4002
// for /EX, with the same message. A number too large to hold is reported like text, while a
// well-formed number without a depot gives 4000 and no file.
TEST_F(CommandLineTest, OptionsEndWithTheirCodesMessagesAndFiles) {
  const std::string error = "Fehler beim Exportieren, Parameter ist: ";
  const struct {
    std::vector<std::string> args;
    int exit;
    std::vector<std::string> files;
    std::vector<std::string> printed;
  } cases[] = {
      {{"/el1"}, 4000, {"d.Standard.Liste"}, {}},
      {{"/ES1"}, 4000, {"d.Standard.SMS"}, {}},
      {{"/EL3"}, 4000, {}, {}},
      {{"/es10"}, 4000, {}, {}},
      {{"/ELx"}, 0, {}, {error + "x"}},
      {{"/ESx"}, 4000, {}, {error + "x"}},
      {{"/EL"}, 0, {}, {error}},
      {{"/EL99999999999999999999"}, 0, {}, {error + "99999999999999999999"}},
      {{"/EL1", "/ES1"}, 4000, {"d.Standard.Liste"}, {}},
      {{"/ex1"}, 4000, {"d.Standard.xlsx"}, {}},
      {{"/EX3"}, 4000, {}, {}},
      {{"/EXx"}, 4002, {}, {error + "x"}},
      {{"/EX"}, 4002, {}, {error}},
      {{"foo", "/X", "/NOWGETX"}, kNoExit, {}, {}},
  };
  for (const auto& c : cases) {
    // A file left by the case before would be counted as this one's: after /el1, the case /ES1
    // would find the list as well.
    for (const auto& f : ExportFiles()) std::filesystem::remove(dir.path() + f);
    // A fresh run: its own console and session.
    test::HeadlessConsole runConsole;
    App run(runConsole.con);
    tdb.Configure(run.cfg);
    tdb.Connect(run.db);
    run.pf.Depots[1] = {1, "Standard"};
    run.args = c.args;
    int exit = kNoExit;
    try {
      ParseCommandLine(run);
    } catch (const ExitProgram& e) {
      exit = e.code;
    }
    const std::string label = c.args[0];
    EXPECT_EQ(exit, c.exit) << label;
    EXPECT_EQ(ExportFiles(), c.files) << label;
    EXPECT_EQ(runConsole.backend.Printed(), c.printed) << label;
    // The session stays open only when the start goes on; each exit has to close it, also the one
    // after a bad parameter.
    EXPECT_EQ(run.db.IsOpen(), exit == kNoExit) << label;
  }
}

TEST_F(CommandLineTest, ListFollowsTheConfiguredOrderWithTodaysQuotes) {
  EXPECT_EQ(Run({"/el1"}), 4000);
  auto written = CrLfLines(dir.Read("d.Standard.Liste"));
  auto expected = CrLfLines(test::ExportFixture("d.Standard.Liste"));
  ASSERT_EQ(written.size(), expected.size());
  // The first line is checked for its date from the fake clock only; the remaining lines must
  // equal the fixture.
  EXPECT_TRUE(written[0].starts_with("Monday, 04.01.2027 ")) << written[0];
  EXPECT_EQ(std::vector(written.begin() + 1, written.end()),
            std::vector(expected.begin() + 1, expected.end()));
  EXPECT_EQ(app.cfg.SORTIEREN, 1);
}

TEST_F(CommandLineTest, ShortListOfTheDepot) {
  EXPECT_EQ(Run({"/es1"}), 4000);
  EXPECT_EQ(dir.Read("d.Standard.SMS"), test::ExportFixture("d.Standard.SMS"));
}

TEST_F(CommandLineTest, NowgetIsLoggedAndKeptThroughTheExport) {
  EXPECT_EQ(Run({"/nowget"}), kNoExit);
  EXPECT_TRUE(app.cfg.NoWget);
  EXPECT_TRUE(Logged("noweget"));

  EXPECT_EQ(Run({"/NOWGET", "/EL1"}), 4000);
  EXPECT_TRUE(app.cfg.NoWget) << "reading the settings again keeps it";
  EXPECT_TRUE(dir.Exists("d.Standard.Liste"));
}

TEST_F(CommandLineTest, NowgetAfterAnExportIsNeverLookedAt) {
  // Arguments are taken from left to right and the export throws, so /NOWGET is not reached.
  EXPECT_EQ(Run({"/EL1", "/NOWGET"}), 4000);
  EXPECT_FALSE(app.cfg.NoWget);
  EXPECT_FALSE(Logged("noweget"));
}

TEST_F(CommandLineTest, DatabaseErrorDuringTheExport) {
  // MySQL error 1146 means that a table does not exist; dropping this one lets the export start
  // and then fail in its query.
  tdb.Exec("drop table kurs");
  EXPECT_EQ(Run({"/EL1"}), 0);
  auto printed = Printed();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_TRUE(printed[0].starts_with("MySQL:1146")) << printed[0];
  EXPECT_EQ(printed[1], "Fehler beim Exportieren, Parameter ist: 1");
  EXPECT_FALSE(app.db.IsOpen());
  EXPECT_TRUE(ExportFiles().empty());
}

TEST_F(CommandLineTest, ShortListDatabaseErrorEndsWith4000) {
  tdb.Exec("drop table kurs");
  // 4000 is also the code of a successful /ES, so only the printed lines tell this failure from a
  // success.
  EXPECT_EQ(Run({"/ES1"}), 4000);
  ASSERT_EQ(Printed().size(), 2u);
  EXPECT_EQ(Printed()[1], "Fehler beim Exportieren, Parameter ist: 1");
}

TEST_F(CommandLineTest, FileErrorDuringTheExportEndsWith4001) {
  for (const char* option : {"/EL1", "/ES1"}) {
    SCOPED_TRACE(option);
    const std::string file = std::string("d.Standard.") + (option[2] == 'L' ? "Liste" : "SMS");
    // A directory under the export's name makes opening the file for writing fail with EISDIR,
    // whatever rights the user has.
    std::filesystem::create_directory(dir.path() + file);
    test::HeadlessConsole runConsole;
    App run(runConsole.con);
    tdb.Configure(run.cfg);
    tdb.Connect(run.db);
    run.pf.Depots[1] = {1, "Standard"};
    run.args = {option};
    int exit = kNoExit;
    try {
      ParseCommandLine(run);
    } catch (const ExitProgram& e) {
      exit = e.code;
    }
    EXPECT_EQ(exit, 4001);
    auto printed = runConsole.backend.Printed();
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], dir.path() + file + ": " + OsMessage(EISDIR));
    EXPECT_EQ(printed[1], "Fehler beim Exportieren, Parameter ist: 1");
    EXPECT_TRUE(Logged(dir.path() + file + (option[2] == 'L' ? " ExportListe" : " ExportSMS") + " rc:" +
                       std::to_string(EISDIR) + " - " + OsMessage(EISDIR)));
  }
}

TEST_F(CommandLineTest, SpreadsheetOfTheDepotInTheConfiguredOrder) {
  EXPECT_EQ(Run({"/EX1"}), 4000);
  const test::ProgramResult sheet =
      test::RunCommand({"unzip", "-p", dir.path() + "d.Standard.xlsx", "xl/worksheets/sheet1.xml"});
  ASSERT_EQ(sheet.exitCode, 0) << sheet.output;
  // The head, seven holdings and the totals.
  size_t rows = 0;
  // The step of one character after each hit keeps find from returning the same row again. One
  // head, seven holdings and one line of totals make 9.
  for (size_t at = 0; (at = sheet.output.find("<row ", at)) != std::string::npos; ++at) ++rows;
  EXPECT_EQ(rows, 9u);
  EXPECT_EQ(app.cfg.SORTIEREN, 1);
}

TEST_F(CommandLineTest, SpreadsheetFailuresEndWithTheirCodes) {
  tdb.Exec("drop table kurs");
  EXPECT_EQ(Run({"/EX1"}), 4002);
  ASSERT_EQ(Printed().size(), 2u);
  EXPECT_TRUE(Printed()[0].starts_with("MySQL:1146")) << Printed()[0];
  EXPECT_EQ(Printed()[1], "Fehler beim Exportieren, Parameter ist: 1");
  EXPECT_TRUE(ExportFiles().empty());
}

TEST_F(CommandLineTest, SpreadsheetFileErrorEndsWith4001) {
  std::filesystem::create_directory(dir.path() + "d.Standard.xlsx");
  EXPECT_EQ(Run({"/EX1"}), 4001);
  auto printed = Printed();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0], dir.path() + "d.Standard.xlsx: " + OsMessage(EISDIR));
  EXPECT_EQ(printed[1], "Fehler beim Exportieren, Parameter ist: 1");
  EXPECT_TRUE(Logged(dir.path() + "d.Standard.xlsx ExportXLSX - " + OsMessage(EISDIR)));
  // The failed export must leave in place what already stood under its target name.
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "d.Standard.xlsx"));
}

}  // namespace
}  // namespace zintra
