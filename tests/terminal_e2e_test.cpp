// The real program in tmux as a user meets it: the shell after its end,
// resizing, Ctrl-Enter, a terminal without colours, small and unusable ones.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/test_env.h"
#include "support/tmux_session.h"

namespace zintra {
namespace {

using test::TmuxSession;

struct PaneSize {
  int width, height;
};

class TerminalE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    db = std::make_unique<test::TestDatabase>("terminal_e2e");
    db->Exec(
        "insert into aktie values "
        "(0,1,'555750','DTE','F','Deutsche Telekom',14.5,'EUR',1,100,'2002-03-01',5,0.5,2,0,0),"
        "(0,1,'840400','ALV','F','Allianz',150,'EUR',1,10,'2001-06-01',5,0.5,2,3.5,0)");
    db->Exec("insert into depot values (0,1,'Standard'),(0,2,'Zweites')");
    dir.Write("MyZintra.Cfg", "MYHOST localhost\nMYUSER root\nMYDB " + db->name() + "\nSORTIEREN 1\n");
  }

  // Runs MyZintra in a pane: before it the shell lines of before, after it
  // "rc=" with its exit status and the shell lines of after.
  void Start(PaneSize size, const std::string& term = "tmux-256color", const std::string& before = "",
             const std::string& after = "", const std::string& envTerm = "") {
    tmux.reset();
    const char* socket = std::getenv("MYSQL_UNIX_PORT");
    // env takes its options (-uTERM) before the assignments.
    std::vector<std::string> command = {"env"};
    if (!envTerm.empty()) command.push_back(envTerm);
    command.push_back("MYZINTRA_DIR=" + dir.path());
    command.push_back(std::string("MYSQL_UNIX_PORT=") + (socket ? socket : ""));
    for (const char* arg : {"sh", "-c"}) command.push_back(arg);
    command.push_back(before + "\"$0\" 2>\"$1\"; echo rc=$?; " + after + "sleep 60");
    command.push_back(test::BinaryDir() + "/MyZintra");
    command.push_back(dir.path() + "stderr");
    tmux = std::make_unique<TmuxSession>(command, term, size.width, size.height);
    height = size.height;
  }
  bool WaitForMainScreen() {
    return tmux->WaitFor([&] { return tmux->Row(4).find("Allianz") != std::string::npos; }) &&
           tmux->WaitUntilReadyForKey(Program());
  }
  // The program in the pane: the shell's only child.
  pid_t Program() const {
    pid_t pid = -1;
    tmux->WaitFor([&] { return (pid = test::ChildProcess(tmux->PanePid())) > 0; });
    return pid;
  }
  // One key at a time: keys typed ahead are discarded by the program.
  void Key(const std::string& k) { EXPECT_TRUE(tmux->SendKeyWhenTaken(Program(), k)) << k; }
  int RowWith(const std::string& text) const {
    for (int y = 1; y <= height; ++y)
      if (tmux->Row(y).find(text) != std::string::npos) return y;
    return 0;
  }
  int ExitCode() {
    int y = 0;
    tmux->WaitFor([&] { return (y = RowWith("rc=")) != 0; }, 15000);
    std::string row = tmux->Row(y);
    return y ? std::atoi(row.c_str() + row.find("rc=") + 3) : -1;
  }
  // The pane as text, the clock's cells blanked: they tick.
  std::vector<std::string> Text(PaneSize size) const {
    std::vector<std::string> rows;
    for (int y = 1; y <= size.height; ++y) {
      std::string row = tmux->Row(y);
      row.resize(static_cast<size_t>(size.width), ' ');
      if (y == 1) row.replace(static_cast<size_t>(size.width - 24), 23, std::string(23, ' '));
      rows.push_back(row);
    }
    return rows;
  }
  // Waits until the pane shows rows (the program redraws after a resize).
  void ExpectScreen(const std::vector<std::string>& rows, PaneSize size, const std::string& what) {
    tmux->WaitFor([&] { return Text(size) == rows; });
    std::vector<std::string> got = Text(size);
    ASSERT_EQ(got.size(), rows.size());
    for (size_t y = 0; y < rows.size(); ++y) EXPECT_EQ(got[y], rows[y]) << what << ", row " << y + 1;
  }

  test::TempProgramDir dir;
  std::unique_ptr<test::TestDatabase> db;
  std::unique_ptr<TmuxSession> tmux;
  int height = 25;
};

// The shell's prompt at the bottom of a pane taller than 24 rows; after the
// end the shell's lines must scroll up, not overwrite the last row.
TEST_F(TerminalE2E, ShellScrollsNormallyAfterEveryEnd) {
  const PaneSize size{80, 40};
  for (const char* end : {"Alt-X", "SIGTERM"}) {
    SCOPED_TRACE(end);
    Start(size, "tmux-256color", "i=0; while [ $i -lt 45 ]; do echo fill$i; i=$((i+1)); done; ",
          "for n in 1 2 3 4 5; do echo after$n; done; ");
    ASSERT_TRUE(WaitForMainScreen());
    if (std::string(end) == "Alt-X") {
      tmux->SendKey("M-x");
    } else {
      // The pane runs sh; MyZintra is its only child.
      const int sh = tmux->PanePid();
      std::ifstream children("/proc/" + std::to_string(sh) + "/task/" + std::to_string(sh) + "/children");
      int child = 0;
      children >> child;
      ASSERT_GT(child, 0);
      kill(child, SIGTERM);
    }
    ASSERT_TRUE(tmux->WaitFor([&] { return RowWith("after5") != 0; }, 15000));
    // The last line's end scrolled once more: after5 on row 39, the cursor on 40.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(tmux->Row(34 + n).substr(0, 6), "after" + std::to_string(n)) << n;
    EXPECT_EQ(tmux->Row(34).substr(0, 3), "rc=");
    EXPECT_EQ(RowWith("WKN Name"), 0);
  }
}

TEST_F(TerminalE2E, ResizedScreensLookAsAFreshStartAtTheirSize) {
  const PaneSize big{132, 43}, small{80, 25};
  struct Shown {
    std::vector<std::string> main, form, info;
  };
  auto freshRun = [&](PaneSize size) {
    Shown s;
    Start(size);
    EXPECT_TRUE(WaitForMainScreen());
    s.main = Text(size);
    Key("Enter");
    s.form = Text(size);
    Key("Escape");
    Key("i");
    s.info = Text(size);
    Key("Escape");
    tmux->SendKey("M-x");
    EXPECT_EQ(ExitCode(), 0);
    return s;
  };
  const Shown fresh80 = freshRun(small);
  const Shown fresh132 = freshRun(big);
  EXPECT_NE(fresh80.form, fresh80.main);
  EXPECT_NE(fresh80.info, fresh80.form);

  Start(big);
  ASSERT_TRUE(WaitForMainScreen());
  auto cycle = [&](const std::vector<std::string>& at132, const std::vector<std::string>& at80,
                   const std::string& what) {
    ExpectScreen(at132, big, what + " at the start");
    tmux->Resize(small.width, small.height);
    ExpectScreen(at80, small, what + " made smaller");
    tmux->Resize(big.width, big.height);
    ExpectScreen(at132, big, what + " made larger again");
  };
  cycle(fresh132.main, fresh80.main, "main screen");
  Key("Enter");
  cycle(fresh132.form, fresh80.form, "edit form");
  Key("Escape");
  Key("i");
  cycle(fresh132.info, fresh80.info, "info window");
  Key("Escape");
  // Ctrl-L repaints what the cells hold.
  Key("C-l");
  ExpectScreen(fresh132.main, big, "after Ctrl-L");
  tmux->SendKey("M-x");
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(TerminalE2E, CtrlEnterSavesTheFormInItsExtendedForms) {
  Start({80, 25});
  ASSERT_TRUE(WaitForMainScreen());
  Key("Enter");  // the edit form of the first holding, on its WKN field
  ASSERT_TRUE(tmux->WaitFor([&] { return RowWith("[Aktie \x84ndern]") != 0; }));
  tmux->SendText("999999");
  tmux->SendText("\x1b[13;5u");
  EXPECT_TRUE(tmux->WaitFor([&] { return RowWith("[Aktie \x84ndern]") == 0; }));
  EXPECT_TRUE(tmux->WaitFor([&] { return db->Scalar("select count(*) as v from aktie where WKN='999999'") == "1"; }));

  // The key as tmux sends it to a program that asked for extended keys.
  Key("Enter");
  ASSERT_TRUE(tmux->WaitFor([&] { return RowWith("[Aktie \x84ndern]") != 0; }));
  EXPECT_NE(RowWith("Strg-Enter oder Alt-S speichern, Esc = Abbruch"), 0);
  tmux->SendText("888888");
  Key("C-Enter");
  EXPECT_TRUE(tmux->WaitFor([&] { return db->Scalar("select count(*) as v from aktie where WKN='888888'") == "1"; }));
  tmux->SendKey("M-x");
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(TerminalE2E, WithoutColoursOnlyTheBarIsReversed) {
  Start({80, 25}, "vt100");
  ASSERT_TRUE(WaitForMainScreen());
  test::PaneScreen s = tmux->Screen();
  for (int x = 2; x <= 79; ++x) EXPECT_TRUE(test::CellOf(s, x, 3).reverse) << x;
  for (int y : {1, 2, 4, 5, 14, 15, 23, 24, 25})
    for (int x = 1; x <= 80; ++x) EXPECT_FALSE(test::CellOf(s, x, y).reverse) << x << "," << y;
  Key("Down");
  s = tmux->Screen();
  EXPECT_FALSE(test::CellOf(s, 10, 3).reverse);
  EXPECT_TRUE(test::CellOf(s, 10, 4).reverse);
  // In a form the field being edited, and only it.
  Key("Enter");
  s = tmux->Screen();
  const int form = RowWith("[Aktie \x84ndern]");
  ASSERT_GT(form, 0);
  for (int x = 17; x <= 26; ++x) EXPECT_TRUE(test::CellOf(s, x, form + 1).reverse) << x;
  for (int x = 17; x <= 26; ++x) EXPECT_FALSE(test::CellOf(s, x, form + 2).reverse) << x;
  Key("Escape");
  tmux->SendKey("M-x");
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(TerminalE2E, TheBarReadsWellOnAColourTerminal) {
  Start({80, 25}, "tmux-256color");
  ASSERT_TRUE(WaitForMainScreen());
  EXPECT_EQ(test::CellOf(tmux->Screen(), 5, 3).attr, 0x7F);
  // White on the PC palette's light grey (index 248), not on xterm's far
  // brighter colour 7; the other rows keep the terminal's own colours.
  std::vector<std::string> rows = tmux->RawRows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_NE(rows[2].find("\x1b[38;5;231m\x1b[48;5;248m"), std::string::npos) << rows[2];
  EXPECT_EQ(rows[3].find(";5;"), std::string::npos) << rows[3];
  tmux->SendKey("M-x");
  EXPECT_EQ(ExitCode(), 0);

  // Eight colours: xterm's light grey is too bright for white, black is used.
  Start({80, 25}, "screen");
  ASSERT_TRUE(WaitForMainScreen());
  EXPECT_EQ(test::CellOf(tmux->Screen(), 5, 3).attr, 0x70);
  EXPECT_EQ(test::CellOf(tmux->Screen(), 5, 4).attr, 0x1F);
  tmux->SendKey("M-x");
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(TerminalE2E, TooSmallTerminalSaysSoAndWaitsForRoom) {
  Start({60, 18});
  const std::string line = "Fenster zu klein: mindestens 76\x9E" "18";
  ASSERT_TRUE(tmux->WaitFor([&] { return tmux->Row(9).find(line) != std::string::npos; })) << tmux->Row(9);
  Key("IC");
  EXPECT_NE(tmux->Row(9).find(line), std::string::npos);
  EXPECT_EQ(RowWith("Aktie kaufen"), 0);
  tmux->Resize(80, 25);
  height = 25;
  EXPECT_TRUE(WaitForMainScreen());
  tmux->SendKey("M-x");
  EXPECT_EQ(ExitCode(), 0);
}

// Too small to show anything, the program still ends with Alt-X, through
// the whole end sequence.
TEST_F(TerminalE2E, AltXEndsOnATooSmallTerminal) {
  Start({70, 25});
  const std::string line = "Fenster zu klein: mindestens 76\x9E" "18 - Alt-X beendet";
  ASSERT_TRUE(tmux->WaitFor([&] { return tmux->Row(13).find(line) != std::string::npos; })) << tmux->Row(13);
  EXPECT_FALSE(dir.Exists("MyWGet.Cmd"));
  tmux->SendKey("M-x");  // ends the program: no key poll follows
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_NE(RowWith("Aktien, Depots und Kurse."), 0);  // the farewell, wrapped at 70
  EXPECT_TRUE(dir.Exists("MyWGet.Cmd"));  // written by the end sequence
}

TEST_F(TerminalE2E, UnusableTerminalEndsWithOneLineAndCode1) {
  struct Case {
    const char* envTerm;
    const char* text;
  } cases[] = {{"TERM=dumb", "Terminaltyp \"dumb\" kann den Bildschirm nicht zeigen"},
               {"TERM=no-such-terminal", "unbekannter Terminaltyp \"no-such-terminal\""},
               {"-uTERM", "TERM ist nicht gesetzt"}};
  for (const Case& c : cases) {
    Start({80, 25}, "tmux-256color", "", "", c.envTerm);
    EXPECT_EQ(ExitCode(), 1) << c.envTerm;
    const std::string err = dir.Read("stderr");
    EXPECT_NE(err.find(c.text), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(RowWith("MyZintra v1.21"), 0) << c.envTerm;  // not even the banner
  }
}

}  // namespace
}  // namespace zintra
