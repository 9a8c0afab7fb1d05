// The download key end to end: the command file runs the real wget, which
// reaches a small quote server of this test on the loopback interface
// through its proxy options; the quotes then stand in table kurs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>
#include "support/classic_sources.h"
#include "support/stand_in_sources.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "base/cp850.h"
#include "base/dates.h"
#include "quotes/download_cmd.h"
#include "quotes/download_results.h"
#include "storage/load.h"
#include "support/fake_clock.h"
#include "support/main_screen_env.h"
#include "support/quote_env.h"
#include "ui/command_files.h"
#include "ui/download.h"
#include "ui/main_loop.h"

namespace zintra {
namespace {

// Month first and padded with zeros, the form in which the US quote line gives its date.
std::string UsDate(double day) {
  int y, m, d;
  DecodeDate(day, y, m, d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", m, d, y);
  return buf;
}

// The old quote services as the download file asks them, by the kind of
// quote asked for; an empty body is a 404.
std::string OldServiceBody(const std::string& target) {
  if (target.find("/cgi-local/listen_ak.exe?") != std::string::npos) {
    std::ifstream in(test::SourceDir() + "/tests/fixtures/quotes/975000.DFK", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  if (target.find("USDEUR=X") != std::string::npos)
    return "\"USDEUR=X\";0,95;\"17:35\";+0,0020;0,9480;0,9530;0,9480;0\r\n";
  if (target.find("f=sl1d1t1c1ohgv") != std::string::npos)
    return "\"IBM\",82.50,\"" + UsDate(Today()) +
           "\",\"12:00am\",+0.75,81.90,83.10,81.50,4520300\r\n";
  if (target.find("f=s4l1t1c1ghpv") != std::string::npos)
    return "\"710000.F\";44,20;\"00:00\";+0,30;43,10;44,50;43,90;1520\r\n";
  return "";
}

// Answers every request that wget sends through its proxy setting.
struct QuoteServer : test::StandInSources {
  QuoteServer()
      : StandInSources([](const std::string& target) {
          const std::string body = OldServiceBody(target);
          return test::HttpAnswer{body.empty() ? 404 : 200, body, "text/plain"};
        }) {}
};

// Sends wget's requests to the server as a proxy, so the quote hosts need not be resolved.
// --no-config shuts out the machine's own wget settings, -t 1 prevents repeats that would disturb
// the request count, and the no_proxy variables are removed because they could exempt hosts.
void UseServer(TConfig& cfg, const QuoteServer& server) {
  cfg.WGETPATHOS2 = "/usr/bin/wget";
  cfg.WGETOPTIONS = "-q --no-config -t 1 -T 10 -e use_proxy=yes -e http_proxy=127.0.0.1:" +
                    std::to_string(server.port());
  unsetenv("COMSPEC");
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
}

TEST(DownloadEndToEnd, RealWgetFetchesAndTheQuotesAreStored) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/wget")) << "wget is needed (scripts/deps.sh)";
  QuoteServer server;
  test::TestDatabase tdb("download_e2e");
  test::QuoteApp q;
  App& app = q.app;
  tdb.Configure(app.cfg);
  tdb.Connect(app.db);
  tdb.Exec("insert into aktie (DepotID, WKN, Symbol, Boerse, Waehrung, Faktor) values "
           "(1,'710000','DCX','F','EUR',1), (1,'851399','IBM','','USD',0),"
           "(2,'975000','','DFK','EUR',1)");
  UseServer(app.cfg, server);
  test::WriteClassicSources(q.dir.path());
  app.cfg.KURSELOESCHEN = true;
  // The import runs on weekdays only.
  test::FakeClock clock(std::string(test::kMonday) + " 12:00:00", ClockRuns::kOn);
  app.pf.ShownDay = Today();
  app.pf.CurrentDepot = 1;

  WriteWGetCmd(app, *AllDepots(app.db, app.pf));
  RunDownloadCommand(app);

  EXPECT_EQ(server.Targets().size(), 4u);
  auto quote = [&](const char* wkn) {
    return tdb.Scalar("select concat_ws(',', k.AktKurs, k.Vortag, k.HandelsVolumen, k.Faktor) as v "
                      "from kurs k join aktie a using (AktieID) where a.WKN = '" +
                      std::string(wkn) + "'");
  };
  EXPECT_EQ(quote("710000"), "44.2,43.9,1520,1");
  EXPECT_EQ(quote("851399"), "82.5,81.75,4520300,0.95");
  EXPECT_EQ(quote("975000").substr(0, 6), "52.34,");
  EXPECT_EQ(tdb.Scalar("select date(AktKursZeit) as v from kurs k join aktie a using (AktieID) "
                       "where a.WKN = '851399'"),
            test::kMonday);
  EXPECT_FALSE(q.dir.Exists("Quotes.GER"));  // read and deleted
  EXPECT_TRUE(q.dir.Exists("USD.EUR"));
  EXPECT_EQ(app.pf.CurrentDepot, 1);
  EXPECT_EQ(app.pf.AktienAnzahl, 2);
  EXPECT_TRUE(q.con.CursorVisible());
  EXPECT_FALSE(q.con.ClockRunning());
}

// A port on the loopback interface where nobody listens.
int ClosedPort() {
  // The system hands out a free port and the socket is closed without listening, so a connection
  // is refused at once instead of running into a timeout.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

// Key W without network: every quote file stays as it was, and the status
// box and the log say that every download failed.
TEST(DownloadEndToEnd, NoNetworkKeepsEveryFileAndSaysSo) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/wget")) << "wget is needed (scripts/deps.sh)";
  test::TestDatabase tdb("download_offline");
  test::QuoteApp q;
  App& app = q.app;
  tdb.Configure(app.cfg);
  tdb.Connect(app.db);
  tdb.Exec("insert into aktie (DepotID, WKN, Symbol, Boerse, Waehrung, Faktor) values "
           "(1,'710000','DCX','F','EUR',1), (1,'851399','IBM','','USD',0),"
           "(2,'975000','','DFK','EUR',1)");
  app.cfg.WGETPATHOS2 = "/usr/bin/wget";
  app.cfg.WGETOPTIONS = "-q --no-config -t 1 -T 5 -e use_proxy=yes -e http_proxy=127.0.0.1:" +
                        std::to_string(ClosedPort());
  unsetenv("COMSPEC");
  const std::vector<std::string> files = {"Quotes.GER", "Quotes.USA", "USD.EUR", "975000.DFK"};
  for (const std::string& f : files) q.dir.Write(f, "gute Kurse von gestern " + f + "\r\n");
  test::WriteClassicSources(q.dir.path());
  app.pf.CurrentDepot = 1;
  q.con.BeginScreen();

  WriteWGetCmd(app, *AllDepots(app.db, app.pf));
  RunDownloadCommand(app);

  for (const std::string& f : files)
    EXPECT_EQ(q.dir.Read(f), "gute Kurse von gestern " + f + "\r\n") << f;
  EXPECT_FALSE(q.dir.Exists("MyWGet.Ergebnis"));
  const std::string text = "Download: 0 Dateien geladen, 4 fehlgeschlagen (\xAFQuotes.GER\xAE)";
  std::string shown;  // the last screen drawn: the status box's pause
  for (const Cell& c : q.backend().DrawnCells()) shown += static_cast<char>(c.ch);
  EXPECT_NE(shown.find(text), std::string::npos) << shown;
  EXPECT_NE(q.Log().find(Cp850ToUtf8(text)), std::string::npos) << q.Log();
}

// Counts just the rows with a price, so a row stored without one does not pass as a quote.
std::string QuoteRows(test::ScreenEnv& env) {
  return env.tdb.Scalar("select count(*) as v from kurs where AktKurs > 0");
}

// Key W on the main screen: the list shows the downloaded prices afterwards
// on a weekday; on Saturday and Sunday the download runs, but nothing is read.
TEST(DownloadEndToEnd, KeyWOnTheMainScreen) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/wget")) << "wget is needed (scripts/deps.sh)";
  for (const test::ReadingDay& c : test::kReadingDays) {
    SCOPED_TRACE(c.day);
    test::FakeClock clock(std::string(c.day) + " 12:00:00", ClockRuns::kOn);
    QuoteServer server;
    test::ScreenEnv env("download_key_w");
    App& app = env.app;
    app.cfg.ZINTRAPFAD = env.dir.path();
    UseServer(app.cfg, server);
    test::WriteClassicSources(env.dir.path());
    env.StoreHolding({.wkn = "710000", .symbol = "DCX", .boerse = "F", .name = "Daimler"});
    env.StoreHolding({.wkn = "851399", .symbol = "IBM", .name = "IBM", .waehrung = "USD"});
    RewriteWGetCmd(app);
    env.Keys({CharKey('W'), ExtKey(keys::kAltX)});
    MainLoop(app);

    EXPECT_EQ(server.Targets().size(), 3u);
    EXPECT_EQ(QuoteRows(env), c.imported ? "2" : "0");
    std::string screen;
    for (int y = 1; y <= 25; ++y) screen += env.Row(y) + "\n";
    EXPECT_EQ(screen.find("   44.20") != std::string::npos, c.imported) << screen;
    EXPECT_EQ(screen.find("   82.50") != std::string::npos, c.imported) << screen;
    EXPECT_NE(screen.find("Daimler"), std::string::npos) << screen;  // the list is back
    EXPECT_TRUE(app.con.ClockRunning());
    EXPECT_FALSE(app.con.CursorVisible());
    for (int y = 2; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x)
        ASSERT_NE(env.Attr(x, y), 0x07) << x << "," << y << " left in the colour of the download";
    app.con.StopClock();
  }
}

// The command file for one German holding, as MyWGet.Cmd in dir; the
// download lines report to dir + "result".
std::string WriteGermanCmd(const test::TempProgramDir& dir, const TConfig& server) {
  TConfig cfg = server;
  cfg.ZINTRAPFAD = dir.path();
  Portfolio pf;
  test::AppendHolding(pf, "710000", "DCX", "F", "EUR");
  test::AppendHolding(pf, "851399", "IBM", "", "USD");
  dir.Write("MyWGet.Cmd", BuildWGetCmd(cfg, pf));
  setenv(kResultVariable, (dir.path() + "result").c_str(), 1);
  return dir.path() + "MyWGet.Cmd";
}

bool PartLeft(const std::string& dir) {
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.path().extension() == ".part") return true;
  return false;
}

// What stands where a download goes is never written through: a planted
// temporary link is replaced, and a directory or a link in the quote file's
// place is left as it was and the download counted as failed.
TEST(DownloadLeftovers, WhatStandsInTheWayIsNeverWrittenThrough) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/wget")) << "wget is needed (scripts/deps.sh)";
  namespace fs = std::filesystem;
  QuoteServer server;
  TConfig cfg;
  UseServer(cfg, server);
  const struct {
    const char* what;
    std::function<void(const std::string&)> plant;
    const char* result;
  } cases[] = {
      {"a link as the temporary file", [](const std::string& d) { fs::create_symlink(d + "opfer", d + "Quotes.GER.part"); },
       "ok Quotes.GER"},
      {"a directory as the quote file", [](const std::string& d) { fs::create_directory(d + "Quotes.GER"); },
       "failed Quotes.GER"},
      {"a link to a directory as the quote file",
       [](const std::string& d) {
         fs::create_directory(d + "ziel");
         fs::create_directory_symlink(d + "ziel", d + "Quotes.GER");
       },
       "failed Quotes.GER"},
  };
  for (const auto& c : cases) {
    test::TempProgramDir dir;
    const std::string d = dir.path();
    dir.Write("opfer", "unber\xC3\xBChrt");
    c.plant(d);
    EXPECT_EQ(test::RunShell(WriteGermanCmd(dir, cfg), d), 0) << c.what;
    unsetenv(kResultVariable);
    EXPECT_EQ(dir.Read("opfer"), "unber\xC3\xBChrt") << c.what;
    EXPECT_NE(dir.Read("result").find(std::string(c.result) + "\n"), std::string::npos) << c.what << dir.Read("result");
    EXPECT_FALSE(PartLeft(d)) << c.what;
    if (fs::is_directory(d + "Quotes.GER")) {
      EXPECT_TRUE(fs::is_empty(d + "Quotes.GER")) << c.what;
    } else {
      EXPECT_NE(dir.Read("Quotes.GER").find("710000.F"), std::string::npos) << c.what;
    }
  }
}

// A quote server that takes the connection and never answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0)
      throw std::runtime_error("silent server: no socket");
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Ctrl-C during the download (the terminal's SIGINT to the command file and
// wget): the download under way counts as failed, its temporary file goes,
// the old quote file stays and nothing after it runs.
TEST(DownloadLeftovers, AnInterruptedDownloadCountsAsFailedAndLeavesNothing) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/wget")) << "wget is needed (scripts/deps.sh)";
  SilentServer server;
  TConfig cfg;
  cfg.WGETPATHOS2 = "/usr/bin/wget";
  cfg.WGETOPTIONS = "-q --no-config -t 1 -T 60 -e use_proxy=yes -e http_proxy=127.0.0.1:" +
                    std::to_string(server.port());
  test::TempProgramDir dir;
  dir.Write("Quotes.GER", "gute Kurse von gestern\r\n");
  const std::string cmd = WriteGermanCmd(dir, cfg);
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setpgid(0, 0);
    signal(SIGINT, SIG_DFL);
    execl("/bin/sh", "sh", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  unsetenv(kResultVariable);
  setpgid(pid, pid);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!dir.Exists("Quotes.GER.part") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(dir.Exists("Quotes.GER.part")) << "wget did not start";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // wget waits for the answer
  kill(-pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << status;
  EXPECT_FALSE(PartLeft(dir.path()));
  EXPECT_EQ(dir.Read("Quotes.GER"), "gute Kurse von gestern\r\n");
  EXPECT_EQ(dir.Read("result"), "failed Quotes.GER\n");
  EXPECT_EQ(DownloadSummaryText(ReadDownloadResults(dir.Read("result"))),
            "Download: 0 Dateien geladen, 1 fehlgeschlagen (\xAFQuotes.GER\xAE)");
}

}  // namespace
}  // namespace zintra
