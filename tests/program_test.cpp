// The start sequence of the real program, run without a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "app/program.h"
#include "base/files.h"
#include "quotes/quote_readers.h"
#include "storage/database.h"
#include "storage/run_lock.h"
#include "support/fake_clock.h"
#include "support/main_screen_env.h"
#include "support/run_program.h"
#include "support/test_env.h"

namespace zintra {
namespace {

std::string Env(const test::TempProgramDir& dir) { return "MYZINTRA_DIR=" + dir.path(); }

TEST(ProgramStart, MissingConfigurationEndsWith2001BeforeCharts) {
  test::TempProgramDir dir;
  auto r = test::RunProgram("MyZintra", {}, {Env(dir)});
  EXPECT_EQ(r.exitCode, 2001 & 0xFF);
  EXPECT_EQ(r.output.rfind("MyZintra v1.21 (19.12.2002)\n", 0), 0u) << r.output;
  EXPECT_NE(r.output.find("Kann \xC2\xBB" + dir.path() + "MyZintra.Cfg\xC2\xAB nicht \xC3\xB6" "ffnen."),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("-> fataler Fehler, MyZintra v1.21 (19.12.2002) wird abgebrochen!"),
            std::string::npos);
  EXPECT_FALSE(dir.Exists("Charts"));
  EXPECT_NE(dir.Read("MyZintra.Log").find("ReadConfigFile rc:2 - "), std::string::npos);
}

TEST(ProgramStart, ALogThatCannotBeWrittenIsReportedAtTheEnd) {
  test::TempProgramDir dir;
  std::filesystem::create_directory(dir.path() + "MyZintra.Log");
  auto r = test::RunProgram("MyZintra", {}, {Env(dir)});  // the missing settings are logged
  EXPECT_EQ(r.exitCode, 2001 & 0xFF);
  EXPECT_TRUE(r.output.ends_with("Kann \xC2\xBB" + dir.path() + "MyZintra.Log\xC2\xAB nicht schreiben: " +
                                 OsMessage(EISDIR) + "\n"))
      << r.output;
}

TEST(ProgramStart, UnknownDatabaseEndsWith1001) {
  test::TempProgramDir dir;
  dir.Write("MyZintra.Cfg", "MYHOST localhost\nMYUSER root\nMYPASSWORD\nMYDB no_such_database_\xC3\xA4\n");
  auto r = test::RunProgram("MyZintra", {}, {Env(dir)});
  EXPECT_EQ(r.exitCode, 1001 & 0xFF);
  // The name as written, shown once converted (the server answers in UTF-8 then).
  EXPECT_NE(r.output.find("'no_such_database_\xC3\xA4'"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Weiter mit beliebiger Taste"), std::string::npos);
  EXPECT_TRUE(dir.Exists("Charts"));
}

// An unreachable server and a refused login tell themselves apart, on the
// screen and in the log.
TEST(ProgramStart, NoSessionEndsWith1000WithoutShowingThePassword) {
  const std::pair<const char*, const char*> cases[] = {
      {"host.invalid", "MySQL-Server nicht erreichbar: MySQL:2005 "},
      {"localhost", "Anmeldung vom MySQL-Server abgelehnt: MySQL:1045 Access denied"},
  };
  for (const auto& [host, reason] : cases) {
    test::TempProgramDir dir;
    dir.Write("MyZintra.Cfg", std::string("MYHOST ") + host + "\nMYUSER root\nMYPASSWORD geheim2\nMYDB x\n");
    auto r = test::RunProgram("MyZintra", {}, {Env(dir)});
    EXPECT_EQ(r.exitCode, 1000 & 0xFF) << host;
    EXPECT_NE(r.output.find("Unable to open MySQL session.\x07\n" + std::string(reason)),
              std::string::npos)
        << r.output;
    EXPECT_NE(dir.Read("MyZintra.Log").find(reason), std::string::npos) << dir.Read("MyZintra.Log");
    EXPECT_NE(r.output.find("Weiter mit beliebiger Taste"), std::string::npos);
    EXPECT_EQ(r.output.find("geheim2"), std::string::npos);
    EXPECT_EQ(dir.Read("MyZintra.Log").find("geheim2"), std::string::npos);
  }
}

}  // namespace
}  // namespace zintra

namespace zintra {
namespace {

// The start reads the quote files on weekdays only; on a weekend they stay.
TEST(ProgramStart, ListExportOnTheCommandLineShowsQuotesImportedAtStart) {
  for (const test::ReadingDay& c : test::kReadingDays) {
    SCOPED_TRACE(c.day);
    test::TempProgramDir dir;
    test::TestDatabase tdb("program_list");
    tdb.Exec("insert into depot values (0,1,'Standard')");
    tdb.Exec("insert into aktie values (0,1,'710000','DCX','F','DaimlerChrysler',40,'EUR',1,10,"
             "'2002-01-02',0,0,0,0,0)");
    dir.Write("MyZintra.Cfg", "MYHOST localhost\nMYUSER root\nMYPASSWORD\nMYDB " + tdb.name() + "\n");
    // A quote time not later than now is a quote of today.
    dir.Write("Quotes.GER", "\"710000.F\";44,20;\"00:00\";+0,30;43,10;44,50;43,90;1520\r\n");
    auto r = test::StartedProgram(test::AtTime(std::string(c.day) + " 10:00:00",
                                               {test::BinaryDir() + "/MyZintra", "/nowget", "/el1"}),
                                  {Env(dir)})
                 .Wait();
    EXPECT_EQ(r.exitCode, 4000 & 0xFF) << r.output;
    // The import's progress, before any screen: the file and its line.
    EXPECT_EQ(r.output.find("Kurse einlesen: " + dir.path() + "Quotes.GER, Zeile 1\n") != std::string::npos,
              c.imported)
        << r.output;
    EXPECT_EQ(dir.Read("d.Standard.Liste").find("44.20") != std::string::npos, c.imported)
        << dir.Read("d.Standard.Liste");
    EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs where AktKurs = 44.2"), c.imported ? "1" : "0");
    EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs where date(AktKursZeit) = '" + std::string(c.day) + "'"),
              c.imported ? "1" : "0");
    EXPECT_NE(dir.Read("MyZintra.Log").find("noweget"), std::string::npos);
    EXPECT_FALSE(dir.Exists("MyWGet.Cmd"));  // the export ends before the end sequence
  }
}

// The start shows the clock's day: a second before and after midnight at the
// turn of the year, the info window's month and week and the overview's
// year are those of that day.
TEST(ProgramStart, TheShownDayTurnsWithTheYear) {
  const std::string zero = "   \xF1" "0.00%      \xF1" "0.00 EUR";
  const struct {
    const char* now;
    std::string day, month, week, overview;
  } cases[] = {
      {"2026-12-31 23:59:59", "[Don, 31.12.2026]", "  +15.79%     +60.00 EUR", "  +15.79%     +60.00 EUR", "2026"},
      // 1 January 2027 lies in the last ISO week of 2026: no week figures.
      {"2027-01-01 00:00:00", "[Fre, 01.01.2027]", "  +13.64%     +60.00 EUR", zero, "2027"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    test::FakeClock clock(c.now);
    test::ScreenEnv env("program_new_year");
    env.dir.Write("MyZintra.Cfg", "MYHOST localhost\nMYUSER root\nMYPASSWORD\nMYDB " + env.tdb.name() + "\n");
    const int id = env.StoreHolding({.symbol = "X", .name = "Xetra", .kaufKurs = 40, .stueck = 10});
    env.AddQuote(id, {.zeit = test::DateTimeOf("2026-12-30 17:00:00"), .kurs = 40, .vortag = 38});
    env.AddQuote(id, {.zeit = test::DateTimeOf("2026-12-31 17:00:00"), .kurs = 44, .vortag = 40});
    env.AddQuote(id, {.zeit = test::DateTimeOf("2027-01-01 00:00:00"), .kurs = 50, .vortag = 44});
    env.Keys({CharKey('i'), CharKey('m'), CharKey(' '), ExtKey(keys::kAltX)});
    ASSERT_EQ(RunMyZintra(env.app), 0);
    ASSERT_EQ(env.Snapshots(), 4u);
    auto shown = [&](size_t k, const std::string& text) {
      for (int y = 1; y <= 25; ++y)
        if (env.SnapshotRow(k, y).find(text) != std::string::npos) return true;
      return false;
    };
    EXPECT_TRUE(shown(0, c.day));
    EXPECT_TRUE(shown(1, "Aktie-Monats-Performance :  " + c.month));
    EXPECT_TRUE(shown(1, "Aktie-Wochen-Performance :  " + c.week));
    EXPECT_TRUE(shown(2, "[Monats\x81" "bersicht " + c.overview + "]"));
  }
}

// A second interactive run is refused before it writes or deletes anything:
// no default depot, no quote stored, the quote file left where it was.
TEST(ProgramStart, ARunRefusedForTheLockChangesNothing) {
  test::ScreenEnv env("program_refused");
  env.dir.Write("MyZintra.Cfg", "MYHOST localhost\nMYUSER root\nMYPASSWORD\nMYDB " + env.tdb.name() +
                                    "\nKURSELOESCHEN J\n");
  env.StoreHolding({.wkn = "710000", .boerse = "F", .name = "DaimlerChrysler"});
  env.dir.Write("Quotes.GER", "\"710000.F\";44,20;\"00:00\";+0,30;43,10;44,50;43,90;1520\r\n");
  Database first;
  env.tdb.Connect(first);
  ASSERT_TRUE(TakeRunLock(first, env.tdb.name()));
  EXPECT_EQ(RunMyZintra(env.app), 1004);
  EXPECT_EQ(env.tdb.Scalar("select count(*) as v from depot"), "0");
  EXPECT_EQ(env.tdb.Scalar("select count(*) as v from kurs"), "0");
  EXPECT_TRUE(env.dir.Exists("Quotes.GER"));
  const auto printed = env.headless().Printed();
  EXPECT_NE(std::find(printed.begin(), printed.end(), AlreadyRunningText(env.tdb.name())), printed.end());
}

// A database error that ends the run goes through the end sequence: what
// can still be written is written.
TEST(ProgramEnd, ADatabaseErrorThatEndsTheRunStillSavesTheDepotTable) {
  test::ScreenEnv env("program_end");
  env.dir.Write("MyZintra.Cfg", "MYHOST localhost\nMYUSER root\nMYPASSWORD\nMYDB " + env.tdb.name() + "\n");
  env.tdb.Exec("insert into depot values (0,1,'Standard'),(0,2,'Zwei'),(0,3,'Drei')");
  env.StoreHolding({.depot = 3, .symbol = "X", .name = "Bleibt"});
  env.tdb.Exec("create trigger aktie_fails before delete on aktie for each row "
               "signal sqlstate '45000' set message_text = 'Platte voll'");
  // Rename depot 2, then delete depot 3, which fails on the server.
  env.Keys({CharKey('d'), ExtKey(keys::kDown), CharKey(keys::kEnter), ExtKey(keys::kAltY)});
  env.Text("Neu");
  env.Keys({CharKey(keys::kEnter), ExtKey(keys::kDown), ExtKey(keys::kDel), CharKey('j')});
  EXPECT_EQ(RunMyZintra(env.app), 1002);
  EXPECT_EQ(env.tdb.Scalar("select group_concat(Name order by Nummer separator '|') as v from depot"),
            "Standard|Neu|Drei||||||");
  EXPECT_TRUE(env.dir.Exists("MyWGet.Cmd"));
  const auto printed = env.headless().Printed();
  ASSERT_FALSE(printed.empty());
  EXPECT_NE(printed.back().find("Platte voll"), std::string::npos) << printed.back();
}

}  // namespace
}  // namespace zintra
