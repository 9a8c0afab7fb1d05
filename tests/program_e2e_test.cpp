// The real program in a real terminal (tmux) on a server of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/private_server.h"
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
    tmux = std::make_unique<test::TmuxSession>(
        std::vector<std::string>{"env", "MYZINTRA_DIR=" + dir.path(),
                                 "MYSQL_UNIX_PORT=" + server->socket(), "sh", "-c",
                                 "\"$0\"; echo $? > \"$1\"; sleep 30",
                                 test::BinaryDir() + "/MyZintra", exitFile},
        "tmux-256color");
    ASSERT_TRUE(tmux->WaitFor([&] { return tmux->Row(4).find("Allianz") != std::string::npos; }))
        << PaneText();
  }
  void Key(const std::string& k) {
    tmux->SendKey(k);
    // One key at a time: keys typed ahead are discarded by the program.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  int ExitCode() {
    tmux->WaitFor([&] { return std::filesystem::exists(exitFile); }, 15000);
    return std::stoi(dir.Read("exit"));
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
  Key("M-x");
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_NE(PaneText().find("MyZintra v1.21 (19.12.2002)"), std::string::npos) << PaneText();
  EXPECT_EQ(server->Query("select count(*), min(nummer), max(nummer) from depot"), "9\t1\t9\n");
}

TEST_F(ProgramInTerminal, ServerStoppedWhileRunningEndsCleanlyAndKeepsData) {
  Start();
  server->Stop();
  Key("M-x");  // the end saves the depot table: the first statement after the stop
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

}  // namespace
}  // namespace zintra
