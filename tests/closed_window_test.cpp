// A terminal window closed while an interactive shell runs MyZintra in the
// foreground: the shell passes its SIGHUP on to its job and the kernel sends
// its own. The end sequence must still save everything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/private_server.h"
#include "support/run_program.h"
#include "support/test_env.h"
#include "support/tmux_session.h"

namespace zintra {
namespace {

// Rounds of each way to close the window; ZINTRA_CLOSED_WINDOW_ROUNDS asks
// for more (a long run by hand).
int Rounds() {
  const char* rounds = std::getenv("ZINTRA_CLOSED_WINDOW_ROUNDS");
  return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 2;
}

enum class Close { KillWindow, KillServer };

class ClosedWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    server = std::make_unique<test::PrivateServer>();
    server->Query(
        "insert into aktie values "
        "(0,1,'840400','ALV','F','Allianz',150,'EUR',1,10,'2001-06-01',5,0.5,2,3.5,0);"
        "insert into depot values (0,1,'Standard'),(0,2,'Zweites');");
    dir.Write("MyZintra.Cfg",
              "MYHOST localhost\nMYUSER root\nMYPASSWORD\nMYDB zintra\nWAEHRUNG EUR\nSORTIEREN 1\n");
  }

  // An interactive shell in a new window; it starts the program as its
  // foreground job, as a user types it.
  void StartInShell() {
    tmux.reset();
    tmux = std::make_unique<test::TmuxSession>(
        std::vector<std::string>{"env", "PS1=shell> ", "HOME=" + dir.path(), "bash", "--norc", "--noprofile",
                                 "-i"},
        "tmux-256color");
    ASSERT_TRUE(Shows("shell> ")) << PaneText();
    tmux->SendText("MYZINTRA_DIR='" + dir.path() + "' MYSQL_UNIX_PORT='" + server->socket() + "' '" +
                   test::BinaryDir() + "/MyZintra'");
    tmux->SendKey("Enter");
    ASSERT_TRUE(Shows("WKN Name")) << PaneText();  // the main screen
    program = test::ChildProcess(tmux->PanePid());
    ASSERT_GT(program, 0);
  }

  // A key whose effect shows on the screen; the program waits for the next
  // one then (keys typed ahead are discarded).
  void Key(const std::string& key) {
    ASSERT_TRUE(tmux->SendKeyAndWaitForChange(key)) << key << " showed nothing:\n" << PaneText();
  }
  void Text(const std::string& text) {
    tmux->SendText(text);
    ASSERT_TRUE(Shows(text)) << PaneText();
  }

  // Renames depot 2 and leaves the depot window open: only the end sequence
  // writes the table then.
  void RenameDepot2(const std::string& name) {
    Key("d");
    Key("Down");
    Key("Enter");
    Key("M-y");
    Text(name);
    Key("Enter");
  }
  // Buys a holding of that name into depot 1; the form is closed again.
  void Buy(const std::string& name) {
    Key("IC");
    Text("716460");
    Key("Tab");
    Key("Tab");
    Key("Tab");
    Text(name);
    tmux->SendKey("C-j");
    ASSERT_TRUE(tmux->WaitFor([&] { return PaneText().find("[Aktie kaufen]") == std::string::npos; }))
        << PaneText();
  }

  void CloseTheWindow(Close how) {
    // Whatever was written before, the end sequence writes it again.
    std::filesystem::remove(dir.path() + "MyWGet.Cmd");
    if (how == Close::KillWindow) {
      tmux->KillWindow();
    } else {
      tmux->KillServer();
    }
    ASSERT_TRUE(test::WaitUntilEnded(program)) << "the program did not end after its window closed";
  }

  bool Shows(const std::string& text) const {
    return tmux->WaitFor([&] { return PaneText().find(text) != std::string::npos; });
  }
  std::string PaneText() const {
    std::string all;
    for (int y = 1; y <= 25; ++y) all += tmux->Row(y) + "\n";
    return all;
  }

  template <typename Change, typename Check>
  void EachWayOfClosing(Change change, Check check) {
    for (int round = 1; round <= Rounds(); ++round)
      for (const Close how : {Close::KillWindow, Close::KillServer}) {
        const std::string tag = std::to_string(round) + (how == Close::KillWindow ? " Fenster" : " Server");
        SCOPED_TRACE(tag);
        ASSERT_NO_FATAL_FAILURE(StartInShell());
        ASSERT_NO_FATAL_FAILURE(change(tag));
        ASSERT_NO_FATAL_FAILURE(CloseTheWindow(how));
        check(tag);
        EXPECT_TRUE(dir.Exists("MyWGet.Cmd")) << "not written again by the end sequence";
      }
  }

  test::TempProgramDir dir;
  std::unique_ptr<test::PrivateServer> server;
  std::unique_ptr<test::TmuxSession> tmux;
  pid_t program = -1;
};

TEST_F(ClosedWindow, KeepsTheRenameOfAnOpenDepotWindow) {
  EachWayOfClosing([&](const std::string& tag) { RenameDepot2("Nach " + tag); },
                   [&](const std::string& tag) {
                     EXPECT_EQ(server->Query("select Name from depot where Nummer = 2"),
                               "Nach " + tag + "\n");
                   });
}

TEST_F(ClosedWindow, KeepsThePurchase) {
  EachWayOfClosing([&](const std::string& tag) { Buy("Kauf " + tag); },
                   [&](const std::string& tag) {
                     EXPECT_EQ(server->Query("select count(*) from aktie where Name = 'Kauf " + tag + "'"),
                               "1\n");
                     EXPECT_NE(dir.Read("MyWGet.Cmd").find("716460"), std::string::npos);
                   });
}

}  // namespace
}  // namespace zintra
