// Faults against the real server and file system: the program killed in the
// middle of its writes, a full disk, and hostile text everywhere a user or an
// imported file can put it.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "console/cp850.h"
#include "console/helpers.h"
#include "console/holding_forms.h"
#include "core/app.h"
#include "core/sorting.h"
#include "export/exports.h"
#include "portfolio/database.h"
#include "portfolio/depots.h"
#include "portfolio/load.h"
#include "quotes/charts_cmd.h"
#include "quotes/download_cmd.h"
#include "quotes/quote_readers.h"
#include "support/fault_disk.h"
#include "support/fault_gate.h"
#include "support/main_screen_env.h"
#include "support/quote_env.h"
#include "support/run_program.h"
#include "support/test_env.h"

namespace zintra {
namespace {

namespace fs = std::filesystem;

std::string Config(const test::TestDatabase& tdb, const std::string& more = "") {
  return "MYHOST localhost\nMYUSER root\nMYPASSWORD\nMYDB " + tdb.name() + "\n" + more;
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, sep);) parts.push_back(part);
  return parts;
}

// --- the program killed while it writes --------------------------------------

// Runs the program until the gate holds it, kills it there, and lets the
// server finish what the killed connection left.
void KillAtGate(test::TestDatabase& tdb, test::StatementGate& gate) {
  test::StartedProgram program("MyZintra", {});
  const bool reached = gate.WaitUntilReached([&] { return program.Running(); });
  program.Kill();
  const test::ProgramResult r = program.Wait();
  gate.Open();
  ASSERT_TRUE(reached) << "the program did not reach the gate: " << r.output;
  EXPECT_EQ(r.exitCode, 128 + SIGKILL) << r.output;
  ASSERT_TRUE(test::WaitUntilDisconnected(tdb));
}

// Kills a run after the delay; the server then finishes what it left.
void KillAfter(test::TestDatabase& tdb, std::chrono::steady_clock::duration delay) {
  test::StartedProgram program("MyZintra", {});
  std::this_thread::sleep_for(delay);
  program.Kill();
  program.Wait();
  ASSERT_TRUE(test::WaitUntilDisconnected(tdb));
}

class KilledProgram : public ::testing::Test {
 protected:
  void SetUp() override { dir.Write("MyZintra.Cfg", Config(tdb)); }
  test::TempProgramDir dir;
  test::TestDatabase tdb{"killed"};
};

const char* const kDepotNames[kMaxDepots] = {"Standard", "Zweites", "", "Tante's \"Depot\"", "",
                                             "",         "",        "", "Neuntes"};

// The table as the run finds it, numbered 10, 20 ... 90, so that it can be
// told from the run's rewrite (numbers 1 to 9, the same names).
void SeedOldDepots(test::TestDatabase& tdb) {
  tdb.Exec("delete from depot");
  for (int k = 1; k <= kMaxDepots; ++k)
    tdb.Exec("insert into depot values (0," + SqlInt(10 * k) + "," + SqlQuote(kDepotNames[k - 1]) + ")");
}

std::string DepotRows(int numberStep) {
  std::string rows;
  for (int k = 1; k <= kMaxDepots; ++k)
    rows += (k > 1 ? "|" : "") + std::to_string(numberStep * k) + ":" + kDepotNames[k - 1];
  return rows;
}

std::string DepotTable(test::TestDatabase& tdb) {
  return tdb.Scalar(
      "select group_concat(concat(Nummer, ':', Name) order by Nummer separator '|') as v from depot");
}

TEST_F(KilledProgram, WhileRewritingTheDepotTableLeavesTheOldOrTheNewNineRows) {
  // Killed while the old rows are deleted, and in each of the nine inserts.
  std::vector<std::pair<std::string, std::string>> gates = {{"delete", "old.Nummer = 10"}};
  for (int k = 1; k <= kMaxDepots; ++k) gates.emplace_back("insert", "new.Nummer = " + std::to_string(k));
  for (const auto& [event, condition] : gates) {
    SCOPED_TRACE(event + " where " + condition);
    SeedOldDepots(tdb);
    test::StatementGate gate(tdb, "depot", event, condition);
    ASSERT_NO_FATAL_FAILURE(KillAtGate(tdb, gate));
    EXPECT_EQ(DepotTable(tdb), DepotRows(10));
  }
  SeedOldDepots(tdb);
  const test::ProgramResult r = test::RunProgram("MyZintra", {});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(DepotTable(tdb), DepotRows(1));
}

// Many holdings with a quote file for all of them: two in three replace
// today's quote (a delete and an insert), the others get their first quote.
class KilledWhileStoringQuotes : public KilledProgram {
 protected:
  static constexpr int kHoldings = 240;
  static bool HadQuote(int id) { return id % 3 != 0; }
  static std::string Wkn(int id) {
    char wkn[8];
    std::snprintf(wkn, sizeof wkn, "K%05d", id);
    return wkn;
  }

  void SetUp() override {
    KilledProgram::SetUp();
    if (IsWeekend(Today())) GTEST_SKIP() << "quote files are not read on weekends";
    const double timeOfDay = Now() - Today();
    if (timeOfDay < 10.0 / 1440 || timeOfDay > 1 - 10.0 / 1440)
      GTEST_SKIP() << "too close to midnight: the day of the quotes would change";
    today_ = DateIso(Today());
    yesterday_ = DateIso(Today() - 1);
    tdb.Exec("insert into depot values (0,1,'Standard')");
    std::string rows, lines;
    for (int id = 1; id <= kHoldings; ++id) {
      rows += std::string(id > 1 ? "," : "") + "(0,1," + SqlQuote(Wkn(id)) +
              ",'','F','Aktie',10,'EUR',1,10,'2002-01-02',0,0,0,0,0)";
      // A time not later than now is a quote of today.
      lines += "\"" + Wkn(id) + ".F\";2,50;\"00:00:02\";+0,30;2,00;3,00;1,50;1520\r\n";
    }
    tdb.Exec("insert into aktie values " + rows);
    ASSERT_EQ(tdb.Scalar("select concat(min(AktieID), '-', max(AktieID)) as v from aktie"),
              "1-" + std::to_string(kHoldings));
    dir.Write("Quotes.GER", lines);
    tdb.Exec("set session group_concat_max_len = 1000000");
    SeedQuotes();
  }

  void SeedQuotes() {
    tdb.Exec("delete from kurs");
    std::string rows;
    for (int id = 1; id <= kHoldings; ++id) {
      if (!HadQuote(id)) continue;
      rows += std::string(rows.empty() ? "" : ",") + "(0," + SqlInt(id) + ",0.5,0.5,'" + yesterday_ +
              " 12:00:00',0.5,1,0.5,1),(0," + SqlInt(id) + ",1,1,'" + today_ + " 00:00:01',1,1,1,1)";
    }
    tdb.Exec("insert into kurs values " + rows);
  }

  std::string OldQuotes(int id) const {
    return HadQuote(id) ? yesterday_ + " 12:00:00=0.5," + today_ + " 00:00:01=1" : "";
  }
  std::string NewQuotes(int id) const {
    return (HadQuote(id) ? yesterday_ + " 12:00:00=0.5," : "") + today_ + " 00:00:02=2.5";
  }

  // Every holding holds either its old or its new quotes, nothing in
  // between; returns the holdings that hold the new ones.
  std::set<int> CheckQuotes() {
    const std::string all = tdb.Scalar(
        "select group_concat(q order by id separator ';') as v from (select a.AktieID as id, "
        "concat(a.AktieID, ':', coalesce(group_concat(concat(k.AktKursZeit, '=', k.AktKurs) "
        "order by k.AktKursZeit separator ','), '')) as q "
        "from aktie a left join kurs k on k.AktieID = a.AktieID group by a.AktieID) t");
    std::set<int> stored;
    const std::vector<std::string> holdings = Split(all, ';');
    EXPECT_EQ(holdings.size(), static_cast<size_t>(kHoldings));
    for (const std::string& h : holdings) {
      const size_t colon = h.find(':');
      const int id = std::stoi(h.substr(0, colon));
      const std::string quotes = h.substr(colon + 1);
      if (quotes == NewQuotes(id))
        stored.insert(id);
      else
        EXPECT_EQ(quotes, OldQuotes(id)) << "holding " << id;
    }
    return stored;
  }

  std::string today_, yesterday_;
};

TEST_F(KilledWhileStoringQuotes, EveryHoldingKeepsItsOldOrGetsItsNewQuotes) {
  // Killed inside the replacement of a day's quote: after its old row is
  // deleted, before the new one is inserted.
  for (int id : {1, kHoldings / 2 + 1, kHoldings - 1}) {
    SCOPED_TRACE("killed at holding " + std::to_string(id));
    ASSERT_TRUE(HadQuote(id));
    test::StatementGate gate(tdb, "kurs", "delete", "old.AktieID = " + std::to_string(id));
    ASSERT_NO_FATAL_FAILURE(KillAtGate(tdb, gate));
    const std::set<int> stored = CheckQuotes();
    // Quotes are stored in the order of WKN: all before it, none after it.
    std::set<int> before;
    for (int k = 1; k < id; ++k) before.insert(k);
    EXPECT_EQ(stored, before);
  }

  // Killed at moments spread over a whole run.
  SeedQuotes();
  const auto start = std::chrono::steady_clock::now();
  const test::ProgramResult r = test::RunProgram("MyZintra", {});
  const auto whole = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(CheckQuotes().size(), static_cast<size_t>(kHoldings));
  constexpr int kMoments = 8;
  for (int k = 1; k <= kMoments; ++k) {
    SCOPED_TRACE("killed after " + std::to_string(k) + "/" + std::to_string(kMoments + 1) +
                 " of a run");
    SeedQuotes();
    ASSERT_NO_FATAL_FAILURE(KillAfter(tdb, whole * k / (kMoments + 1)));
    CheckQuotes();
  }
}

// --- a full disk -------------------------------------------------------------

const char* const kPreviousFiles[] = {"d.Standard.txt", "d.Standard.html", "d.Standard.Liste",
                                      "d.Standard.Sql", "d.Standard.csv",  "MyWGet.Cmd"};

// A program directory on a small file system that is full: the files of an
// earlier run are there, and the log has room left in its last block.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    disk = std::make_unique<test::TmpfsMount>(env.dir.path(), 256 * 1024);
    if (!disk->mounted()) GTEST_SKIP() << disk->error();
    env.dir.Write("MyZintra.Cfg", Config(env.tdb));
    env.tdb.Exec("insert into depot values (0,1,'Standard')");
    for (const char* wkn : {"710000", "519000"}) {
      test::SeedHolding h;
      h.wkn = wkn;
      h.boerse = "F";
      h.name = std::string("Aktie ") + wkn;
      h.stueck = 10;
      env.AddHolding(h);
    }
    fs::create_directory(env.dir.path() + "Charts");
    for (const char* name : kPreviousFiles) env.dir.Write(name, Previous(name));
    env.dir.Write("MyZintra.Log", "Mo 21.12.2026 10:00 fr\x81her\r\n");
    test::FillDisk(env.dir.path());
  }

  static std::string Previous(const std::string& name) { return "earlier " + name + "\r\n"; }
  std::string Log() const { return env.dir.Read("MyZintra.Log"); }
  std::string NoSpace() const { return "rc:" + std::to_string(ENOSPC) + " - " + OsMessage(ENOSPC); }

  void ExpectPreviousFilesAndNothingElse() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(env.dir.path()))
      names.insert(entry.path().filename().string());
    std::set<std::string> expected = {"MyZintra.Cfg", "MyZintra.Log", "Charts", "filler"};
    for (const char* name : kPreviousFiles) {
      expected.insert(name);
      EXPECT_EQ(env.dir.Read(name), Previous(name)) << name;
    }
    EXPECT_EQ(names, expected);  // no half-written temporary file is left
  }

  // Whether one of the rows of the screen shown at key wait k holds the text.
  bool Shown(size_t k, const std::string& text) const {
    for (int y = 1; y <= env.con.ScreenHeight(); ++y)
      if (env.SnapshotRow(k, y).find(text) != std::string::npos) return true;
    return false;
  }

  test::ScreenEnv env{"full_disk"};
  std::unique_ptr<test::TmpfsMount> disk;  // unmounted before env removes the directory
};

TEST_F(FullDisk, CommandLineListExportKeepsThePreviousFileAndSaysWhy) {
  const test::ProgramResult r = test::RunProgram("MyZintra", {"/EL1"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(env.dir.path() + "d.Standard.Liste: " + OsMessage(ENOSPC) + "\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Fehler beim Exportieren, Parameter ist: "), std::string::npos) << r.output;
  ExpectPreviousFilesAndNothingElse();
}

TEST_F(FullDisk, DownloadCommandFileAtTheEndOfARunKeepsThePreviousFileAndIsLogged) {
  const test::ProgramResult r = test::RunProgram("MyZintra", {});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(Log().find(" WriteWGetCmd " + NoSpace() + "\r\n"), std::string::npos) << Log();
  EXPECT_EQ(env.tdb.Scalar("select count(*) as v from depot"), "9");  // the end went on
  ExpectPreviousFilesAndNothingElse();
}

TEST_F(FullDisk, ExportsFromTheMenuKeepThePreviousFiles) {
  LoadAktien(env.app, 1);
  // Only the CSV export reports a file it cannot write; none is announced as saved.
  const struct {
    char key;
    const char* file;
    bool reported;
  } cases[] = {{'A', "d.Standard.txt", false}, {'H', "d.Standard.html", false},
               {'L', "d.Standard.Liste", false}, {'I', "d.Standard.Sql", false},
               {'M', "d.Standard.Sql", false},  {'C', "d.Standard.csv", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const size_t first = env.Snapshots();
    env.Keys({CharKey(static_cast<uint8_t>(c.key))});
    if (c.reported) env.Keys({CharKey(' ')});
    ExportMenu(env.app);
    EXPECT_EQ(env.con.OpenWindows(), 0);
    EXPECT_EQ(env.headless().SleptMs(), 0) << "a saved message was shown";
    ASSERT_EQ(env.Snapshots(), first + (c.reported ? 2 : 1));
    if (!c.reported) continue;
    EXPECT_TRUE(Shown(first + 1, env.dir.path() + c.file));
    EXPECT_TRUE(Shown(first + 1, OsMessage(ENOSPC)));
  }
  const std::string log = Log();
  EXPECT_NE(log.find(" ExportCSV " + NoSpace() + "\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("rc:"), log.rfind("rc:")) << log;  // the one line of the CSV export
  ExpectPreviousFilesAndNothingElse();
}

}  // namespace
}  // namespace zintra
