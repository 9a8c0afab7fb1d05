// Esc during key W, end to end: the real program in a terminal (tmux), the
// real wget against a local source whose second answer does not come.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/fake_clock.h"
#include "support/run_program.h"
#include "support/stand_in_sources.h"
#include "support/test_env.h"
#include "support/tmux_session.h"

namespace zintra {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSources = R"([QUELLE eins]
FORMAT json
URL http://eins.test/chart/{symbol:eins}
KURS /chart/result/0/meta/regularMarketPrice
ZEIT /chart/result/0/meta/regularMarketTime
ZEITFORMAT unix

[BOERSEN]
DE eins=DE

[REGELN]
* eins
)";

// Monday 11:30 of the machine's zone, as a unix time.
long long MondayMorning() { return test::LocalUnixTime(std::string(test::kMonday) + " 11:30:00"); }


// std::to_string writes six decimals, so 44.1 goes out as 44.100000; Quote reads it back from the
// database as 44.1.
std::string Chart(double price) {
  return R"({"chart":{"result":[{"meta":{"regularMarketPrice":)" + std::to_string(price) +
         R"(,"regularMarketTime":)" + std::to_string(MondayMorning()) + "}}]}}";
}

class DownloadStop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(fs::exists("/usr/bin/wget")) << "wget is needed (scripts/deps.sh)";
    // File names are appended straight to this path, so it has to end with a slash.
    prog = dir.path();
    // By WKN: BAS answers, SAP keeps the line open, ALV is never asked.
    db.Exec("insert into depot values (0,1,'Depot')");
    // No AktieID is given here: the kurs rows below and the Quote calls count on 1, 2 and 3 in the
    // order of this insert.
    db.Exec("insert into aktie (DepotID, WKN, Symbol, Boerse, Name, Waehrung, Faktor) values "
            "(1,'515100','BAS','DE','BASF','EUR',1), (1,'716460','SAP','DE','SAP','EUR',1),"
            "(1,'840400','ALV','DE','Allianz','EUR',1)");
    // The old prices differ from the 44.1 and 999 the server hands out, so a price alone tells
    // whether a holding was updated.
    db.Exec("insert into kurs (AktieID, AktKursZeit, AktKurs, Faktor) values "
            "(1, '2027-01-01 17:00:00', 40, 1), (2, '2027-01-01 17:00:00', 200, 1), (3, '2027-01-01 17:00:00', 300, 1)");
    dir.Write("Kursquellen.Cfg", kSources);
    std::ofstream(prog + "MyZintra.Cfg", std::ios::binary)
        << "MYHOST localhost\nMYUSER root\nMYDB " << db.name() << "\nWGETPATHOS2 /usr/bin/wget\nWGETOPTIONS "
        << server.WgetOptions() << "\n";
  }
  // Ends the wait in Answer within about 20 ms instead of at its 30 second limit. It also runs
  // after a failed ASSERT, and before the members are destroyed.
  void TearDown() override { release = true; }

  // Holds back any target but BAS until release is set. The 999 is a marker: had a late answer
  // been stored, Quote(2) would show it.
  static test::HttpAnswer Answer(const std::string& target, const std::atomic<bool>& release) {
    if (target == "http://eins.test/chart/BAS.DE") return {200, Chart(44.1)};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!release && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return {200, Chart(999)};
  }

  // Rows are joined with line breaks, so a searched text has to fit on one screen row.
  std::string PaneText() const {
    std::string all;
    for (int y = 1; y <= 25; ++y) all += tmux->Row(y) + "\n";
    return all;
  }
  bool Shows(const std::string& text) const {
    return tmux->WaitFor([&] { return PaneText().find(text) != std::string::npos; }, 20000);
  }
  // Newest quote of a holding with its source; the left join keeps quotes without a kursquelle row
  // and shows them as '-', for example "200,-" for the price stored in SetUp.
  std::string Quote(int id) {
    return db.Scalar("select concat_ws(',', k.AktKurs, coalesce(q.Quelle, '-')) as v from kurs k "
                     "left join kursquelle q using (KursID) where k.AktieID = " + std::to_string(id) +
                     " order by k.AktKursZeit desc limit 1");
  }
  bool PartLeft() const {
    for (const auto& e : fs::recursive_directory_iterator(prog))
      if (e.path().extension() == ".part") return true;
    return false;
  }

  // Declared before server because the handler reads it: members are destroyed in reverse order,
  // so the flag outlives the server.
  std::atomic<bool> release{false};
  test::StandInSources server{[this](const std::string& target) { return Answer(target, release); }};
  test::TempProgramDir dir;
  test::TestDatabase db{"download_stop_e2e"};
  std::string prog;
  std::unique_ptr<test::TmuxSession> tmux;
};

TEST_F(DownloadStop, EscKeepsWhatArrivedAndCountsTheRequestUnderWayFailed) {
  const std::string exitFile = prog + "exit";
  // The shell gets the program as $0 and the exit file as $1, which spares quoting the paths. The
  // sleep keeps the pane readable after the program has ended. COMSPEC and the no_proxy variables
  // are removed because they could change which shell runs and make wget bypass a proxy.
  tmux = std::make_unique<test::TmuxSession>(
      test::AtTime(std::string(test::kMonday) + " 12:00:00",
                   {"env", "-u", "COMSPEC", "-u", "no_proxy", "-u", "NO_PROXY", "MYZINTRA_DIR=" + prog,
                    "MYSQL_UNIX_PORT=" + std::string(std::getenv("MYSQL_UNIX_PORT")), "sh", "-c",
                    "\"$0\"; echo $? > \"$1\"; sleep 30", test::BinaryDir() + "/MyZintra", exitFile}),
      "tmux-256color");
  ASSERT_TRUE(Shows("Allianz")) << PaneText();
  pid_t program = -1;
  tmux->WaitFor([&] { return (program = test::ChildProcess(tmux->PanePid())) > 0; });
  ASSERT_TRUE(tmux->WaitUntilReadyForKey(program)) << PaneText();

  tmux->SendKey("W");
  // Request 2 on screen means BAS is finished and SAP is hanging; an earlier Esc would hit a
  // different request.
  ASSERT_TRUE(Shows("Anfrage 2 von 3: eins SAP")) << PaneText();
  EXPECT_NE(PaneText().find("[Kurse holen]"), std::string::npos) << PaneText();
  tmux->SendKey("Escape");
  ASSERT_TRUE(Shows("Download mit Esc abgebrochen")) << PaneText();
  // The status box drops keys while it is up.
  ASSERT_TRUE(tmux->WaitFor([&] { return PaneText().find("Download mit Esc") == std::string::npos; }, 20000))
      << PaneText();
  ASSERT_TRUE(tmux->WaitUntilReadyForKey(program, -1, 20000)) << PaneText();

  EXPECT_EQ(Quote(1), "44.1,eins");
  EXPECT_EQ(Quote(2), "200,-");
  EXPECT_EQ(Quote(3), "300,-");
  EXPECT_FALSE(PartLeft());
  std::ifstream logFile(prog + "MyZintra.Log", std::ios::binary);
  const std::string log(std::istreambuf_iterator<char>(logFile), {});
  // BAS is the one ok, SAP the one failed, and ALV is in neither count because it was never
  // requested. \xC2\xBB is the UTF-8 form of the opening quotation mark.
  EXPECT_NE(log.find("Kurse eins: 1 ok, 1 fehlgeschlagen (\xC2\xBBSAP.DE"), std::string::npos) << log;
  const std::vector<std::string> targets = server.Targets();
  EXPECT_EQ(std::count(targets.begin(), targets.end(), "http://eins.test/chart/ALV.DE"), 0);

  // Alt-X leaves the program; the shell creates the exit file only after that, so its existence
  // proves the main loop still took keys after the abort.
  tmux->SendKey("M-x");
  ASSERT_TRUE(tmux->WaitFor([&] { return fs::exists(exitFile); }, 15000)) << PaneText();
}

}  // namespace
}  // namespace zintra
