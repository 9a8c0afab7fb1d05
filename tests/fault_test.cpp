// Faults against the real server and file system: the program killed in the
// middle of its writes, a full disk, and hostile text everywhere a user or an
// imported file can put it.
#include <gtest/gtest.h>
#include "support/classic_sources.h"
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "app/app.h"
#include "base/cp850.h"
#include "base/files.h"
#include "base/text.h"
#include "console/end_request.h"
#include "export/export_files.h"
#include "portfolio/sql_text.h"
#include "quotes/charts_cmd.h"
#include "quotes/download_cmd.h"
#include "storage/database.h"
#include "storage/depot_table.h"
#include "storage/load.h"
#include "storage/load_sorted.h"
#include "support/fault_disk.h"
#include "support/fake_clock.h"
#include "support/fault_gate.h"
#include "support/main_screen_env.h"
#include "support/quote_env.h"
#include "support/run_program.h"
#include "support/test_env.h"
#include "ui/command_files.h"
#include "ui/depot_window.h"
#include "ui/export_menu.h"
#include "ui/holding_forms.h"
#include "ui/import_dialog.h"
#include "ui/main_screen.h"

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

// Whether a row of the screen shown at the k-th key wait holds the text.
bool Shown(const test::ScreenEnv& env, size_t k, const std::string& text) {
  for (int y = 1; y <= env.con.ScreenHeight(); ++y)
    if (env.SnapshotRow(k, y).find(text) != std::string::npos) return true;
  return false;
}

// --- the program killed while it writes --------------------------------------

// Runs the program until the gate holds it, kills it there, and lets the
// server finish what the killed connection left.
void KillAtGate(test::TestDatabase& tdb, test::StatementGate& gate,
                const std::vector<std::string>& argv = {test::BinaryDir() + "/MyZintra"}) {
  test::StartedProgram program(argv);
  const bool reached = gate.WaitUntilReached([&] { return program.Running(); });
  program.Kill();
  const test::ProgramResult r = program.Wait();
  gate.Open();
  ASSERT_TRUE(reached) << "the program did not reach the gate: " << r.output;
  EXPECT_EQ(r.exitCode, 128 + SIGKILL) << r.output;
  ASSERT_TRUE(test::WaitUntilDisconnected(tdb));
}

// Kills a run after the delay; the server then finishes what it left.
void KillAfter(test::TestDatabase& tdb, std::chrono::steady_clock::duration delay,
               const std::vector<std::string>& argv) {
  test::StartedProgram program(argv);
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

const char* const kDepotNames[] = {"Standard", "Zweites", "", "Tante's \"Depot\""};
constexpr int kSeededDepots = 4;

// The table as the run finds it: four rows numbered 10, 20, 30, 40. The run
// numbers them 1 to 4 and adds the five missing slots' rows (numbers 5 to 9).
void SeedOldDepots(test::TestDatabase& tdb) {
  tdb.Exec("delete from depot");
  for (int k = 1; k <= kSeededDepots; ++k)
    tdb.Exec("insert into depot values (0," + SqlInt(10 * k) + "," + SqlQuote(kDepotNames[k - 1]) + ")");
}

std::string DepotRows(int step) {
  std::string rows;
  for (int k = 1; k <= kSeededDepots; ++k)
    rows += (k > 1 ? "|" : "") + std::to_string(step * k) + ":" + kDepotNames[k - 1];
  return rows;
}
std::string OldDepotRows() { return DepotRows(10); }

std::string DepotTable(test::TestDatabase& tdb) {
  return tdb.Scalar(
      "select group_concat(concat(Nummer, ':', Name) order by Nummer separator '|') as v from depot");
}

TEST_F(KilledProgram, WhileWritingTheDepotTableLeavesTheOldOrTheNewRows) {
  // Killed in the insert of each of the five missing rows.
  for (int nummer = 5; nummer <= 9; ++nummer) {
    SCOPED_TRACE(nummer);
    SeedOldDepots(tdb);
    test::StatementGate gate(tdb, "depot", "insert", "new.Nummer = " + std::to_string(nummer));
    ASSERT_NO_FATAL_FAILURE(KillAtGate(tdb, gate));
    EXPECT_EQ(DepotTable(tdb), OldDepotRows());
  }
  SeedOldDepots(tdb);
  const test::ProgramResult r = test::RunProgram("MyZintra", {});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(DepotTable(tdb), DepotRows(1) + "|5:|6:|7:|8:|9:");
}

bool EndsWithin(test::StartedProgram& program, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (program.Running() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return !program.Running();
}

TEST_F(KilledProgram, RepeatedSignalsLetTheEndSequenceSaveOnlyALateTermOrIntEndsAtOnce) {
  using std::chrono::milliseconds;
  for (const int sig : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    struct sigaction inherited {};
    sigaction(sig, nullptr, &inherited);
    if (inherited.sa_handler == SIG_IGN) continue;  // ignored for the program too, as under nohup
    SeedOldDepots(tdb);
    test::StatementGate gate(tdb, "depot", "insert", "new.Nummer = 5");
    test::StartedProgram program({test::BinaryDir() + "/MyZintra"});
    ASSERT_TRUE(gate.WaitUntilReached([&] { return program.Running(); }));
    const auto first = std::chrono::steady_clock::now();
    // Twice at once, as a closed terminal window sends SIGHUP, and once more.
    kill(program.pid(), sig);
    kill(program.pid(), sig);
    std::this_thread::sleep_for(milliseconds(500));
    kill(program.pid(), sig);
    EXPECT_FALSE(EndsWithin(program, milliseconds(500)));  // still writing the depot table
    std::this_thread::sleep_until(first + std::chrono::seconds(kRepeatGraceSeconds) + milliseconds(300));
    kill(program.pid(), sig);  // sent again after the first moments
    if (sig == SIGHUP) {
      EXPECT_FALSE(EndsWithin(program, milliseconds(500))) << "a further SIGHUP cut the end short";
      gate.Open();
      EXPECT_EQ(program.Wait().exitCode, 128 + sig);
      EXPECT_EQ(DepotTable(tdb), DepotRows(1) + "|5:|6:|7:|8:|9:");
      continue;
    }
    EXPECT_TRUE(EndsWithin(program, milliseconds(5000)))
        << "the signal sent again did not end the program while the gate held it";
    gate.Open();
    EXPECT_EQ(program.Wait().exitCode, 128 + sig);
    ASSERT_TRUE(test::WaitUntilDisconnected(tdb));
    EXPECT_EQ(DepotTable(tdb), OldDepotRows());
  }
}

// Many holdings with a quote file for all of them: two in three replace
// today's quote (a delete and an insert), the others get their first quote.
// The program runs on a weekday at noon: quote files are read on weekdays.
class KilledWhileStoringQuotes : public KilledProgram {
 protected:
  static constexpr const char* kToday = test::kMonday;
  static constexpr const char* kYesterday = "2027-01-03";
  static constexpr int kHoldings = 240;
  static bool HadQuote(int id) { return id % 3 != 0; }
  static std::string Wkn(int id) {
    char wkn[8];
    std::snprintf(wkn, sizeof wkn, "K%05d", id);
    return wkn;
  }

  void SetUp() override {
    KilledProgram::SetUp();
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

  static std::vector<std::string> Program() {
    return test::AtTime(std::string(kToday) + " 12:00:00", {test::BinaryDir() + "/MyZintra"});
  }

  const std::string today_ = kToday, yesterday_ = kYesterday;
};

TEST_F(KilledWhileStoringQuotes, EveryHoldingKeepsItsOldOrGetsItsNewQuotes) {
  // Killed inside the replacement of the day's quotes, while the old row of
  // one holding is deleted: the import is one transaction, so every holding
  // keeps its old quotes and the next import stores them all.
  for (int id : {1, kHoldings / 2 + 1, kHoldings - 1}) {
    SCOPED_TRACE("killed at holding " + std::to_string(id));
    ASSERT_TRUE(HadQuote(id));
    test::StatementGate gate(tdb, "kurs", "delete", "old.AktieID = " + std::to_string(id));
    ASSERT_NO_FATAL_FAILURE(KillAtGate(tdb, gate, Program()));
    EXPECT_EQ(CheckQuotes(), std::set<int>{});
  }

  // Killed at moments spread over a whole run.
  SeedQuotes();
  const auto start = std::chrono::steady_clock::now();
  const test::ProgramResult r = test::StartedProgram(Program()).Wait();
  const auto whole = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(CheckQuotes().size(), static_cast<size_t>(kHoldings));
  // Every later run writes the same depot table and download command file.
  const std::string depots = DepotTable(tdb), commands = dir.Read("MyWGet.Cmd");
  EXPECT_EQ(depots, "1:Standard|2:|3:|4:|5:|6:|7:|8:|9:");
  constexpr int kMoments = 8;
  for (int k = 1; k <= kMoments; ++k) {
    SCOPED_TRACE("killed after " + std::to_string(k) + "/" + std::to_string(kMoments + 1) +
                 " of a run");
    SeedQuotes();
    ASSERT_NO_FATAL_FAILURE(KillAfter(tdb, whole * k / (kMoments + 1), Program()));
    CheckQuotes();
    EXPECT_EQ(DepotTable(tdb), depots);
    EXPECT_EQ(dir.Read("MyWGet.Cmd"), commands);
  }
}

// --- a full disk -------------------------------------------------------------

const char* const kPreviousFiles[] = {"d.Standard.txt", "d.Standard.html", "d.Standard.Liste",
                                      "d.Standard.Sql", "d.Standard.csv",  "d.Standard.SMS",
                                      "MyWGet.Cmd"};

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
      env.StoreHolding(h);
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

  test::ScreenEnv env{"full_disk"};
  std::unique_ptr<test::TmpfsMount> disk;  // unmounted before env removes the directory
};

TEST_F(FullDisk, CommandLineExportsKeepThePreviousFileAndSayWhy) {
  const struct {
    const char* option;
    const char* file;
    const char* operation;
  } cases[] = {{"/EL1", "d.Standard.Liste", "ExportListe"}, {"/ES1", "d.Standard.SMS", "ExportSMS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const test::ProgramResult r = test::RunProgram("MyZintra", {c.option});
    EXPECT_EQ(r.exitCode, 4001 & 0xFF) << r.output;  // a file not written is no success
    EXPECT_NE(Log().find(std::string(" ") + c.operation + " " + NoSpace() + "\r\n"), std::string::npos)
        << Log();
    EXPECT_NE(r.output.find(env.dir.path() + c.file + ": " + OsMessage(ENOSPC) + "\n"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Fehler beim Exportieren, Parameter ist: "), std::string::npos)
        << r.output;
  }
  ExpectPreviousFilesAndNothingElse();
}

TEST_F(FullDisk, DownloadCommandFileAtTheEndOfARunKeepsThePreviousFileAndIsLogged) {
  const test::ProgramResult r = test::RunProgram("MyZintra", {});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(Log().find(" WriteWGetCmd " + NoSpace() + "\r\n"), std::string::npos) << Log();
  // Without a terminal the error box is not seen: the line after the end is.
  EXPECT_NE(r.output.find("Kann \xC2\xBB" + env.dir.path() + "MyWGet.Cmd\xC2\xAB nicht schreiben: " +
                          OsMessage(ENOSPC) + "\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(env.tdb.Scalar("select count(*) as v from depot"), "9");  // the end went on
  ExpectPreviousFilesAndNothingElse();
}

TEST_F(FullDisk, ExportsFromTheMenuKeepThePreviousFiles) {
  LoadAktien(env.app.db, env.app.pf, 1);
  // Every export reports the file it cannot write; none is announced as saved.
  const struct {
    char key;
    const char* file;
    const char* operation;
  } cases[] = {{'A', "d.Standard.txt", "ExportASCII"}, {'H', "d.Standard.html", "ExportHTML"},
               {'L', "d.Standard.Liste", "ExportListe"}, {'I', "d.Standard.Sql", "ExportSQL"},
               {'M', "d.Standard.Sql", "ExportSQL"},  {'C', "d.Standard.csv", "ExportCSV"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const size_t first = env.Snapshots();
    const size_t logged = Log().size();
    env.Keys({CharKey(static_cast<uint8_t>(c.key)), CharKey(' ')});
    ExportMenu(env.app);
    EXPECT_EQ(env.con.OpenWindows(), 0);
    EXPECT_EQ(env.headless().SleptMs(), 0) << "a saved message was shown";
    ASSERT_EQ(env.Snapshots(), first + 2);
    EXPECT_TRUE(Shown(env, first + 1, env.dir.path() + c.file));
    EXPECT_TRUE(Shown(env, first + 1, OsMessage(ENOSPC)));
    const std::string added = Log().substr(logged);
    EXPECT_TRUE(added.ends_with(std::string(" ") + c.operation + " " + NoSpace() + "\r\n")) << added;
    EXPECT_EQ(added.find("rc:"), added.rfind("rc:")) << added;  // one line
  }
  ExpectPreviousFilesAndNothingElse();
}

// --- hostile text --------------------------------------------------------------

using namespace std::string_literals;

const Key kTab = CharKey(keys::kTab), kEnter = CharKey(keys::kEnter), kEsc = CharKey(keys::kEsc),
          kCtrlEnter = CharKey(keys::kCtrlEnter), kDown = ExtKey(keys::kDown);

std::string Repeat(const std::string& pattern, size_t length) {
  std::string s;
  while (s.size() < length) s += pattern;
  return s.substr(0, length);
}

// What a field of the given length keeps of a typed text.
std::string Kept(const std::string& typed, size_t length) { return TrimRight(Cut(typed, length)); }

std::string Hex(const std::string& bytes) {
  static const char* const digits = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) hex += std::string{digits[c >> 4], digits[c & 15]};
  return hex;
}

// Every path below root that is neither the program directory, one of the
// directories above it, nor inside it.
std::vector<std::string> PathsOutside(const std::string& root, const std::string& prog) {
  std::vector<std::string> outside;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string path = entry.path().string();
    if (path.rfind(prog, 0) == 0) continue;
    if (entry.is_directory() && prog.rfind(path + "/", 0) == 0) continue;
    outside.push_back(path);
  }
  return outside;
}

// Files that the commands hidden in the texts would have made.
std::vector<std::string> TracesOfCommands(const std::string& root) {
  std::vector<std::string> traces;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.path().filename().string().rfind("pwned", 0) == 0) traces.push_back(entry.path());
  return traces;
}

// The names of the files the downloads replace; the downloader writes each
// as name + ".part" beside it, directly in dir (which ends in "/").
std::multiset<std::string> SavedNames(const std::vector<std::vector<std::string>>& calls,
                                      const std::string& dir) {
  std::multiset<std::string> names;
  for (const auto& call : calls) {
    auto o = std::find(call.begin(), call.end(), "-O");
    if (o == call.end() || o + 1 == call.end()) {
      ADD_FAILURE() << "a call without output file";
      continue;
    }
    const fs::path target = fs::path(*(o + 1)).lexically_normal();
    EXPECT_EQ(target.parent_path(), fs::path(dir).parent_path()) << *(o + 1);
    std::string name = target.filename().string();
    EXPECT_TRUE(name.ends_with(".part")) << name;
    if (name.ends_with(".part")) name.resize(name.size() - std::string_view(".part").size());
    names.insert(name);
  }
  return names;
}

struct TypedHolding {
  std::string wkn, symbol, boerse, name, waehrung;
  std::string keptBoerse, keptWaehrung;  // the form upper-cases these two
};

const TypedHolding kTyped[] = {
    {"$(touch p)", "`touch q`", "../", "Tante's \"Depot\" \\ M\x81ller $(touch pwned1) `touch pwned2`",
     "'\"\\", "../", "'\"\\"},
    {"../../../x", "';touch r'", "\\'\"", Repeat("\"'\\$(touch pwned3);../", 300), "eur", "\\'\"", "EUR"},
    {"';touch u", "../y", "dfk", "..", "$(v", "DFK", "$(V"},
};

const std::string kDepotTyped[] = {"../../x'\"\\ $(touch pwned4)/..",
                                   Repeat("Tante's \"Depot\" \\/", 300)};

struct StoredHolding {
  std::string wkn, symbol, boerse, name, waehrung;
};

// An import file in the form of the SQL export, with every escape the
// quoting knows and texts longer than the holding's fields.
const StoredHolding kImported[] = {
    {"N\0L\nCR\r"s, "Z\x1Aq'\"", "\\.",
     "Null \0, Zeile \n, CR \r, Strg-Z \x1A, ' \" \\ $(touch pwned6) `touch pwned7`"s, "USD"},
    {Repeat("../", 39) + "x", "$(touch pwned8);`touch pwned9`", "DFK", "/../../etc/passwd\0\x1A;"s, "EUR"},
};
const std::string kImportFile =
    R"(insert into aktie values (0,0,'N\0L\nCR\r','Z\Zq\'\"','\\.',)"
    R"('Null \0, Zeile \n, CR \r, Strg-Z \Z, \' \" \\ $(touch pwned6) `touch pwned7`',)"
    R"(1.5,'USD',1,2,'2002-12-20',0,0,0,0,0))"
    "\r\n"
    "insert into aktie values (0,0,'" + Repeat("../", 39) + "x'," +
    R"('$(touch pwned8);`touch pwned9`','DFK',)"
    "'/../../etc/passwd\0\x1A;',"s  // unescaped control characters
    "1.5,'EUR',1,2,'2002-12-20',0,0,0,0,0)\r\n";

// Hostile text typed into the holding form and the depot window and brought
// in by an import file, in a program directory a few levels below a root that
// shows whatever lands outside it.
class HostileText : public ::testing::Test {
 protected:
  HostileText() : root(env.dir.path()), prog(root + "a/b/c/prog/") {
    fs::create_directories(prog + "Charts");
    test::WriteClassicSources(prog);
    setenv("MYZINTRA_DIR", prog.c_str(), 1);
    TConfig& cfg = env.app.cfg;
    cfg.ZINTRAPFAD = prog;
    cfg.WGETPATHOS2 = test::WriteWgetStandIn(prog);
    cfg.WGETOPTIONS = "-q";
    env.app.pf.CurrentDepot = 1;
    // Where the stand-in records its calls; the chart file has no setting line for it.
    setenv("RECORD", (prog + "rec").c_str(), 1);
  }
  ~HostileText() override { unsetenv("RECORD"); }

  void EnterEverything() {
    App& app = env.app;
    for (const TypedHolding& t : kTyped) {
      env.Text(t.wkn);
      env.Keys({kTab});
      env.Text(t.symbol);
      env.Keys({kTab});
      env.Text(t.boerse);
      env.Keys({kTab});
      env.Text(t.name);
      env.Keys({kTab, kTab});
      env.Text(t.waehrung);
      env.Keys({kCtrlEnter});
      ASSERT_TRUE(BuyAktie(app));
    }
    env.Keys({kEnter});
    env.Text(kDepotTyped[0]);
    env.Keys({kEnter, kDown, kEnter});
    env.Text(kDepotTyped[1]);
    env.Keys({kEnter, kEsc});
    SelectDepot(app);
    depotWindowShown = env.Snapshots() - 1;
    SaveDepots(app.db, app.pf);
    env.dir.Write("a/b/c/prog/import.sql", kImportFile);
    ImportSqlFile(app, prog + "import.sql");
    ASSERT_EQ(env.tdb.Scalar("select group_concat(AktieID order by AktieID) as v from aktie "
                             "where DepotID = 1"),
              "1,2,3,4,5");
  }

  std::string Column(int id, const std::string& column) {
    return env.tdb.Scalar("select " + column + " as v from aktie where AktieID = " + std::to_string(id));
  }
  void ExpectRow(int id, const StoredHolding& h) {
    SCOPED_TRACE("holding " + std::to_string(id));
    EXPECT_EQ(Column(id, "WKN"), h.wkn);
    EXPECT_EQ(Column(id, "Symbol"), h.symbol);
    EXPECT_EQ(Column(id, "Boerse"), h.boerse);
    EXPECT_EQ(Column(id, "Name"), h.name);
    EXPECT_EQ(Column(id, "Waehrung"), h.waehrung);
  }
  std::string DepotName(int n) {
    return env.tdb.Scalar("select Name as v from depot where Nummer = " + std::to_string(n));
  }
  std::string ExportBase() const {
    std::string name = env.app.pf.Depots[1].Name;
    std::replace(name.begin(), name.end(), '/', '_');
    return prog + "d." + name;
  }
  // The text columns of the holdings of a depot as stored, in no order.
  std::multiset<std::string> StoredTexts(int depot) {
    env.tdb.Exec("set session group_concat_max_len = 1000000");
    const std::string all = env.tdb.Scalar(
        "select group_concat(concat_ws(',', hex(convert(WKN using cp850)), hex(convert(Symbol using "
        "cp850)), hex(convert(Boerse using cp850)), hex(convert(Name using cp850)), "
        "hex(convert(Waehrung using cp850))) separator ';') as v from aktie where DepotID = " +
        std::to_string(depot));
    const std::vector<std::string> rows = Split(all, ';');
    return {rows.begin(), rows.end()};
  }
  std::multiset<std::string> LoadedTexts() const {
    std::multiset<std::string> rows;
    const Portfolio& pf = env.app.pf;
    for (int i = 1; i <= pf.AktienAnzahl; ++i) {
      const TAktie& a = pf.Aktien[i];
      rows.insert(Hex(a.WKN) + "," + Hex(a.Symbol) + "," + Hex(a.Boerse) + "," + Hex(a.Name) + "," +
                  Hex(a.Waehrung));
    }
    return rows;
  }

  test::ScreenEnv env{"hostile"};
  const std::string root, prog;
  size_t depotWindowShown = 0;
};

TEST_F(HostileText, IsStoredAsGivenAndShownCutToItsField) {
  ASSERT_NO_FATAL_FAILURE(EnterEverything());
  int id = 0;
  for (const TypedHolding& t : kTyped)
    ExpectRow(++id, {Kept(t.wkn, 10), Kept(t.symbol, 10), t.keptBoerse, Kept(t.name, 60), t.keptWaehrung});
  for (const StoredHolding& h : kImported) ExpectRow(++id, h);  // the table's columns are wider
  for (int n : {1, 2}) {
    const std::string kept = Trim(Cut(kDepotTyped[n - 1], 40));
    EXPECT_EQ(DepotName(n), kept);
    EXPECT_TRUE(Shown(env, depotWindowShown, kept)) << kept;
  }

  // Opened for a change, the form shows each stored text cut to its field.
  const struct {
    int row;
    const char* column;
    size_t length;
  } kFormFields[] = {
      {1, "WKN", 10}, {2, "Symbol", 10}, {3, "Boerse", 3}, {4, "Name", 60}, {6, "Waehrung", 3}};
  App& app = env.app;
  LoadAktien(app.db, app.pf, 1);
  ASSERT_EQ(app.pf.AktienAnzahl, 5);
  for (int pos = 1; pos <= app.pf.AktienAnzahl; ++pos) {
    const int id = app.pf.Aktien[pos].AktieID;
    SCOPED_TRACE("holding " + std::to_string(id));
    env.Keys({kEsc});
    EditAktie(app, pos);
    for (const auto& f : kFormFields) {
      std::string shown = Cut(Column(id, f.column), f.length);
      shown.resize(f.length, ' ');
      // The form's frame starts at (3, 5), its fields at column 14 inside it.
      EXPECT_EQ(env.SnapshotRow(env.Snapshots() - 1, 5 + f.row, 17, static_cast<int>(f.length)), shown)
          << f.column;
    }
  }

  // The detail panel of the main screen shows each whole name and the depot's name cut to 26.
  MainView view;
  SetupMainScreen(app, view);
  Repaint(app, view);
  for (int pos = 1; pos <= app.pf.AktienAnzahl; ++pos) {
    DrawDetail(app, pos);
    bool name = false, depot = false;
    for (int y = 1; y <= env.con.ScreenHeight(); ++y) {
      name = name || env.Row(y).find(app.pf.Aktien[pos].Name) != std::string::npos;
      depot = depot || env.Row(y).find(Cut(app.pf.Depots[1].Name, 26)) != std::string::npos;
    }
    EXPECT_TRUE(name) << app.pf.Aktien[pos].Name;
    EXPECT_TRUE(depot);
  }
}

TEST_F(HostileText, ExportsStayInTheProgramDirectoryAndTheScriptBringsTheSameTexts) {
  ASSERT_NO_FATAL_FAILURE(EnterEverything());
  App& app = env.app;
  LoadSorted(app.db, app.pf, 1, app.cfg.SORTIEREN);
  for (char key : std::string("AHLCMI")) {
    env.Keys({CharKey(static_cast<uint8_t>(key))});
    ExportMenu(app);
  }
  FileError error;
  ASSERT_TRUE(ExportSMS(ProgramDir(), app.pf, "", Zeichensatz::Utf8, &error)) << OsMessage(error.err);
  const std::string base = ExportBase();
  for (const char* ext : {".txt", ".html", ".Liste", ".csv", ".Sql", ".SMS"})
    EXPECT_TRUE(fs::exists(base + ext)) << base + ext;
  const std::string report = env.dir.Read(base.substr(root.size()) + ".txt");
  for (int i = 1; i <= app.pf.AktienAnzahl; ++i)
    EXPECT_NE(report.find("Name      : " + Cp850ToUtf8(app.pf.Aktien[i].Name) + "\r\n"), std::string::npos)
        << app.pf.Aktien[i].Name;
  EXPECT_EQ(PathsOutside(root, prog), std::vector<std::string>{});

  // The script of the SQL export, imported into another depot.
  app.pf.CurrentDepot = 2;
  ImportSqlFile(app, base + ".Sql");
  EXPECT_EQ(StoredTexts(2), LoadedTexts());
}

TEST_F(HostileText, CommandFilesRunTheDownloaderOnlyAndSaveIntoTheProgramDirectory) {
  ASSERT_NO_FATAL_FAILURE(EnterEverything());
  App& app = env.app;
  WriteWGetCmd(app, *AllDepots(app.db, app.pf));
  const std::string downloads = env.dir.Read("a/b/c/prog/MyWGet.Cmd");
  EXPECT_EQ(test::RunShell(prog + "MyWGet.Cmd", prog), 0) << downloads;
  // One call for each line kind, whatever the texts hold.
  const auto calls = test::ReadRecordedCalls(prog + "rec");
  EXPECT_EQ(SavedNames(calls, prog),
            (std::multiset<std::string>{"Quotes.GER", "Quotes.USA", "'\"\\.EUR", "$(V.EUR", "USD.EUR",
                                        "';touch u.DFK", ".._.._.._..DFK"}));
  const std::string german =
      "http://de.finance.yahoo.com/d/quotes.csv?s=../../../x.\\'\"&f=s4l1t1c1ghpv&e=.csv";
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const auto& c) { return c.back() == german; }))
      << downloads;

  WriteChartsCmd(app);
  const std::string charts = env.dir.Read("a/b/c/prog/Charts.Cmd");
  EXPECT_EQ(test::RunShell(prog + "Charts.Cmd", prog), 0) << charts;
  const auto all = test::ReadRecordedCalls(prog + "rec");
  const std::vector<std::vector<std::string>> chartCalls(all.begin() + static_cast<long>(calls.size()),
                                                         all.end());
  EXPECT_EQ(SavedNames(chartCalls, prog + "Charts/").size(), 5u) << charts;  // each symbol once

  EXPECT_EQ(TracesOfCommands(root), std::vector<std::string>{});
  EXPECT_EQ(PathsOutside(root, prog), std::vector<std::string>{});
}

// The real program with hostile settings, depot names and holdings.
TEST(HostileSettings, TheProgramKeepsNamesAndFilesInTheirPlace) {
  test::TempProgramDir rootDir;
  test::TestDatabase tdb("hostile_run");
  const std::string root = rootDir.path(), prog = root + "a/b/c/prog/";
  const std::string zintraPfad = prog + "it's $(touch pwned10) `touch pwned11` \"q\"/";
  fs::create_directories(zintraPfad);
  std::ofstream(zintraPfad + "zintra.exe").put('\n');
  const std::string wget = test::WriteWgetStandIn(zintraPfad);
  rootDir.Write("a/b/c/prog/MyZintra.Cfg",
                Config(tdb, "ZINTRAPFAD " + zintraPfad + "\nWGETPATHOS2 " + wget +
                                "\nWGETOPTIONS -q\nWGETSET export RECORD=" + prog + "rec\n"));
  const std::string depotName = "../../x'\"\\\n$(touch pwned12)\0end"s;
  tdb.Exec("insert into depot values (0,1," + SqlQuote(depotName) + "),(0,2,'Zweites')");
  tdb.Exec(
      "insert into aktie values "
      "(0,1,'$(touch p)','','F','a',1,'EUR',1,1,'2002-01-02',0,0,0,0,0),"
      "(0,1,'U1','\\';touch r\\'','','b',1,'USD',1,1,'2002-01-02',0,0,0,0,0),"
      "(0,1,'\\';touch u','','DFK','c',1,'EUR',1,1,'2002-01-02',0,0,0,0,0)");
  const std::vector<std::string> env = {"MYZINTRA_DIR=" + prog};
  test::WriteClassicSources(prog);

  test::ProgramResult r = test::RunProgram("MyZintra", {"/EL1"}, env);
  EXPECT_EQ(r.exitCode, 4000 & 0xFF) << r.output;
  std::string fileName = depotName;
  for (char& c : fileName)
    if (c == '/' || c == '\0') c = '_';
  EXPECT_TRUE(fs::exists(prog + "d." + Cp850ToUtf8(fileName) + ".Liste")) << r.output;

  r = test::RunProgram("MyZintra", {}, env);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(tdb.Scalar("select Name as v from depot where Nummer = 1"), depotName);
  const std::string downloads = rootDir.Read("a/b/c/prog/MyWGet.Cmd");
  EXPECT_EQ(test::RunShell(prog + "MyWGet.Cmd", prog), 0) << downloads;
  EXPECT_EQ(SavedNames(test::ReadRecordedCalls(prog + "rec"), zintraPfad),
            (std::multiset<std::string>{"Quotes.GER", "Quotes.USA", "USD.EUR", "';touch u.DFK"}))
      << downloads;
  EXPECT_EQ(TracesOfCommands(root), std::vector<std::string>{});
  EXPECT_EQ(PathsOutside(root, prog), std::vector<std::string>{});
}

}  // namespace
}  // namespace zintra
