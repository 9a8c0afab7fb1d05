// The real program in a real terminal (tmux) on a server of its own.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/private_server.h"
#include "support/run_program.h"
#include "support/test_env.h"
#include "support/tmux_session.h"

namespace zintra {
namespace {

class ProgramInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    server = std::make_unique<test::PrivateServer>();
    server->Query(
        "insert into aktie values "
        "(0,1,'555750','DTE','F','Deutsche Telekom',14.5,'EUR',1,100,'2002-03-01',5,0.5,2,0,0),"
        "(0,1,'840400','ALV','F','Allianz',150,'EUR',1,10,'2001-06-01',5,0.5,2,3.5,0);"
        "insert into depot values (0,1,'Standard'),(0,2,'Zweites');");
    dir.Write("MyZintra.Cfg", "MYHOST localhost\nMYUSER root\nMYPASSWORD\nMYDB zintra\nSORTIEREN 1\n");
  }

  void Start() {
    exitFile = dir.path() + "exit";
    std::filesystem::remove(exitFile);
    tmux.reset();
    tmux = std::make_unique<test::TmuxSession>(
        std::vector<std::string>{"env", "MYZINTRA_DIR=" + dir.path(),
                                 "MYSQL_UNIX_PORT=" + server->socket(), "sh", "-c",
                                 "\"$0\"; echo $? > \"$1\"; sleep 30",
                                 test::BinaryDir() + "/MyZintra", exitFile},
        "tmux-256color");
    ASSERT_TRUE(tmux->WaitFor([&] { return PaneText().find("Allianz") != std::string::npos; }))
        << PaneText();
    program = ProgramPid();
    ASSERT_TRUE(tmux->WaitUntilReadyForKey(program)) << PaneText();
  }
  // One key at a time: keys typed ahead are discarded by the program.
  void Key(const std::string& k) { EXPECT_TRUE(tmux->SendKeyWhenTaken(program, k)) << k << "\n" << PaneText(); }
  void Text(const std::string& utf8) {
    const long before = test::TmuxSession::ReadsOf(program);
    tmux->SendText(utf8);
    EXPECT_TRUE(tmux->WaitUntilReadyForKey(program, before)) << utf8 << "\n" << PaneText();
  }
  int ExitCode() {
    // The shell creates the file before it writes the number into it.
    if (!tmux->WaitFor([&] { return dir.Read("exit").find('\n') != std::string::npos; }, 15000)) {
      ADD_FAILURE() << "the program has not ended within 15 s:\n" << PaneText();
      return -1;
    }
    return std::stoi(dir.Read("exit"));
  }
  // The program's own process, not the shell around it.
  pid_t ProgramPid() const {
    pid_t pid = -1;
    tmux->WaitFor([&] { return (pid = test::ChildProcess(tmux->PanePid())) > 0; });
    return pid;
  }
  // Renames depot 2 in the depot window and leaves the window open.
  void RenameDepot2(const std::string& name) {
    Key("d");
    Key("Down");
    Key("Enter");
    Key("M-y");
    Text(name);
    Key("Enter");
  }
  bool Shows(const std::string& text) {
    return tmux->WaitFor([&] { return PaneText().find(text) != std::string::npos; });
  }
  std::string DepotName(int nummer) {
    return server->Query("select Name from depot where nummer = " + std::to_string(nummer));
  }
  // What the program left in the terminal after it ended.
  std::string PaneText() const {
    std::string all;
    for (int y = 1; y <= 25; ++y) all += tmux->Row(y) + "\n";
    return all;
  }

  test::TempProgramDir dir;
  std::unique_ptr<test::PrivateServer> server;
  std::unique_ptr<test::TmuxSession> tmux;
  std::string exitFile;
  pid_t program = -1;
};

TEST_F(ProgramInTerminal, MainScreenBarMoveAndAltX) {
  Start();
  auto screen = tmux->Screen();
  const uint8_t first = test::CellOf(screen, 5, 3).attr;
  const uint8_t second = test::CellOf(screen, 5, 4).attr;
  EXPECT_NE(first, second);  // the bar marks the first holding
  Key("Down");
  screen = tmux->Screen();
  EXPECT_EQ(test::CellOf(screen, 5, 4).attr, first);
  EXPECT_EQ(test::CellOf(screen, 5, 3).attr, second);
  Key("Right");
  EXPECT_TRUE(tmux->WaitFor([&] { return PaneText().find("Zweites") != std::string::npos; }))
      << PaneText();
  tmux->SendKey("M-x");
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_NE(PaneText().find("MyZintra v1.21 (19.12.2002)"), std::string::npos) << PaneText();
  EXPECT_EQ(server->Query("select count(*), min(nummer), max(nummer) from depot"), "9\t1\t9\n");
}

TEST_F(ProgramInTerminal, ServerStoppedWhileRunningEndsCleanlyAndKeepsData) {
  Start();
  server->Stop();
  tmux->SendKey("M-x");  // the end saves the depot table: the first statement after the stop
  EXPECT_EQ(ExitCode(), 1002 & 0xFF);
  // The terminal is back: the pane shows the plain output, not the main screen.
  const std::string out = PaneText();
  EXPECT_NE(out.find("MySQL:20"), std::string::npos) << out;
  EXPECT_EQ(out.find("WKN Name"), std::string::npos) << out;
  server->Start();
  EXPECT_EQ(server->Query("select group_concat(Name order by nummer) from depot"),
            "Standard,Zweites\n");  // not half rewritten
  EXPECT_EQ(server->Query("select count(*) from aktie"), "2\n");
}

TEST_F(ProgramInTerminal, AClosedTerminalOrAKillLosesNeitherANewDepotWithItsPurchaseNorARename) {
  for (const bool closeTerminal : {true, false}) {
    SCOPED_TRACE(closeTerminal ? "terminal closed (SIGHUP)" : "kill (SIGTERM)");
    const std::string name = closeTerminal ? "Nach SIGHUP" : "Nach SIGTERM";
    const std::string bought = closeTerminal ? "Kauf HUP" : "Kauf TERM";
    Start();
    // A new depot 7, chosen, and a purchase into it.
    Key("d");
    for (int k = 1; k < 7; ++k) Key("Down");
    Key("Enter");
    Text("Sieben");
    Key("Enter");
    Key("7");
    Key("IC");
    Key("Tab");
    Key("Tab");
    Key("Tab");
    Text(bought);
    Key("C-j");
    ASSERT_TRUE(Shows(bought)) << PaneText();
    std::filesystem::remove(dir.path() + "MyWGet.Cmd");
    RenameDepot2(name);  // the window stays open: only the end sequence can write it
    ASSERT_TRUE(Shows(name)) << PaneText();
    const pid_t pid = ProgramPid();
    ASSERT_GT(pid, 0);
    if (closeTerminal) {
      tmux->ClosePane();
    } else {
      kill(pid, SIGTERM);
    }
    ASSERT_TRUE(test::WaitUntilEnded(pid));
    if (!closeTerminal) {
      EXPECT_EQ(ExitCode(), 128 + SIGTERM);  // ended by its signal, as before
    }
    EXPECT_EQ(DepotName(2), name + "\n");
    EXPECT_EQ(DepotName(7), "Sieben\n");
    EXPECT_TRUE(dir.Exists("MyWGet.Cmd"));  // written again by the end sequence
    // A new start shows all of it.
    Start();
    Key("Right");
    EXPECT_TRUE(Shows(name)) << PaneText();
    Key("Right");
    EXPECT_TRUE(Shows("Sieben")) << PaneText();
    EXPECT_TRUE(Shows(bought)) << PaneText();
    tmux->SendKey("M-x");
    EXPECT_EQ(ExitCode(), 0);
  }
}

TEST_F(ProgramInTerminal, AServerRestartLosesNeitherTheRenameNorTheNextPurchase) {
  Start();
  RenameDepot2("Umbenannt");
  Key("Escape");
  server->Stop();
  server->Start();
  // A purchase into depot 1 after the restart: the connection is made again.
  Key("IC");
  Text("716460");
  Key("Tab");
  Key("Tab");
  Key("Tab");
  Text("SAP");
  Key("C-j");
  ASSERT_TRUE(Shows("SAP")) << PaneText();
  server->Stop();
  server->Start();
  tmux->SendKey("M-x");
  EXPECT_EQ(ExitCode(), 0) << PaneText();
  EXPECT_EQ(DepotName(2), "Umbenannt\n");
  EXPECT_EQ(server->Query("select count(*) from aktie where WKN = '716460' and Name = 'SAP'"), "1\n");
  Start();
  EXPECT_TRUE(Shows("SAP")) << PaneText();
  Key("Right");
  EXPECT_TRUE(Shows("Umbenannt")) << PaneText();
}

TEST_F(ProgramInTerminal, AServerStoppedAfterARenameLeavesTheNewTable) {
  Start();
  RenameDepot2("Neuer Name");
  Key("Escape");  // written as the window closes
  server->Stop();
  tmux->SendKey("M-x");
  EXPECT_EQ(ExitCode(), 1002 & 0xFF);
  server->Start();
  EXPECT_EQ(server->Query("select group_concat(Name order by nummer separator '|') from depot"),
            "Standard|Neuer Name|||||||\n");
}

TEST_F(ProgramInTerminal, ASecondRunOnTheSameDatabaseIsRefusedAndTheFirstGoesOn) {
  Start();
  const std::string secondExit = dir.path() + "exit2";
  test::TmuxSession second({"env", "MYZINTRA_DIR=" + dir.path(), "MYSQL_UNIX_PORT=" + server->socket(), "sh",
                            "-c", "\"$0\"; echo $? > \"$1\"; sleep 30", test::BinaryDir() + "/MyZintra",
                            secondExit},
                           "tmux-256color");
  EXPECT_TRUE(second.WaitFor([&] {
    for (int y = 1; y <= 25; ++y)
      if (second.Row(y).find("MyZintra l\x84uft bereits mit Datenbank zintra") != std::string::npos) return true;
    return false;
  })) << second.Row(1) << "\n" << second.Row(2) << "\n" << second.Row(3);
  second.SendKey("Enter");
  ASSERT_TRUE(second.WaitFor([&] { return std::filesystem::exists(secondExit); }, 15000));
  std::ifstream code(secondExit);
  int exitCode = -1;
  code >> exitCode;
  EXPECT_EQ(exitCode, 1004 & 0xFF);
  // The exports need no lock and do not wait for it.
  const test::ProgramResult list =
      test::RunProgram("MyZintra", {"/EL1"}, {"MYZINTRA_DIR=" + dir.path(), "MYSQL_UNIX_PORT=" + server->socket()});
  EXPECT_EQ(list.exitCode, 4000 & 0xFF) << list.output;
  // The first run is not disturbed.
  Key("Right");
  EXPECT_TRUE(Shows("Zweites")) << PaneText();
  tmux->SendKey("M-x");
  EXPECT_EQ(ExitCode(), 0);
}

// A run whose connection was ended while it was idle, and whose lock another
// run took meanwhile, writes nothing any more: not the rename the user made,
// not at its end. It says why and ends with 1002; the other run goes on.
TEST_F(ProgramInTerminal, ARunThatLostItsLockToAnotherRunWritesNothing) {
  Start();
  RenameDepot2("Verloren");  // written when the window closes
  ASSERT_TRUE(Shows("Verloren")) << PaneText();
  const std::string ids =
      server->Query("select group_concat(id) from information_schema.processlist where db = 'zintra' "
                    "and id <> connection_id()");
  ASSERT_NE(ids, "NULL\n");
  server->Query("kill connection " + ids);
  test::TmuxSession second({"env", "MYZINTRA_DIR=" + dir.path(), "MYSQL_UNIX_PORT=" + server->socket(),
                            test::BinaryDir() + "/MyZintra"},
                           "tmux-256color");
  ASSERT_TRUE(second.WaitFor([&] {
    for (int y = 1; y <= 25; ++y)
      if (second.Row(y).find("Allianz") != std::string::npos) return true;
    return false;
  })) << second.Row(1);
  tmux->SendKey("Escape");  // the write fails and ends the run: no key poll follows
  EXPECT_EQ(ExitCode(), 1002 & 0xFF) << PaneText();
  // The line wraps at the terminal's width.
  EXPECT_TRUE(Shows("Verbindung zur Datenbank zintra verloren, ein anderer MyZintra-Lauf")) << PaneText();
  EXPECT_TRUE(Shows("nichts mehr gespeichert")) << PaneText();
  EXPECT_EQ(DepotName(2), "Zweites\n");
  EXPECT_EQ(server->Query("select count(*) from depot"), "2\n");
  second.SendKey("M-x");
  EXPECT_TRUE(second.WaitFor([&] { return server->Query("select count(*) from depot") == "9\n"; }, 15000));
}

}  // namespace
}  // namespace zintra
