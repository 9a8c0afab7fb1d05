// The backfill through the real wget and a local stand-in of the sources,
// from the command line (/VERLAUF) as cron runs it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "base/exit_program.h"
#include "base/scoped_env.h"
#include "support/fake_clock.h"
#include "support/history_sources.h"
#include "support/program_state.h"
#include "support/run_program.h"

namespace zintra {
namespace {

// Stands for a command line that returned without ExitProgram; it differs from the codes expected
// here, 4000, 4003 and 4004.
constexpr int kNoExit = -1;

// The runs call ParseCommandLine in this process; dir, tdb, app and headless() come with
// DatabaseState. The last test alone starts the real program.
struct BackfillTest : ::testing::Test, test::DatabaseState {
  BackfillTest() : DatabaseState("backfill") {}
  // The portal gives Unix times and no zone: the program's local one decides
  // the trading day, here Frankfurt's.
  test::ScopedTimeZone frankfurt{"CET-1CEST,M3.5.0,M10.5.0/3"};
  test::StandInSources server{test::RecordedHistory};
  test::FakeClock clock{"2027-01-04 10:00:00"};  // a Monday
  ScopedEnv noProxy{"no_proxy", nullptr};
  ScopedEnv noProxyUpper{"NO_PROXY", nullptr};

  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/wget")) << "wget is needed (scripts/deps.sh)";
    dir.Write("Kursquellen.Cfg", test::StandInQuoteSources());
    app.cfg.WGETPATHOS2 = "/usr/bin/wget";
    app.cfg.WGETOPTIONS = server.WgetOptions();
    // One holding per path: a plain success, a success in USD without a Boerse, a symbol the
    // source does not know, and a zero date as KaufDatum.
    tdb.Exec("insert into aktie (DepotID, WKN, Symbol, Boerse, Name, Waehrung, KaufDatum) values "
             "(1,'716460','SAP','DE','SAP SE','EUR','2026-12-22'),"
             "(1,'865985','AAPL','','Apple','USD','2026-12-01'),"
             "(2,'999999','GONE','DE','Delisted','EUR','2026-12-01'),"
             "(2,'111111','WATCH','DE','Watched','EUR','1899-12-30')");  // no purchase date
    // The day already stored stays as it is.
    tdb.Exec("insert into kurs (AktieID, TagHoch, TagTief, AktKursZeit, AktKurs, HandelsVolumen, Vortag, Faktor) "
             "select AktieID, 103, 101, '2026-12-22 17:35:00', 101.5, 900, 100, 1 from aktie where WKN = '716460'");
    // An old quote of the holding whose fetch fails, to show that the failure leaves it alone.
    tdb.Exec("insert into kurs (AktieID, AktKursZeit, AktKurs, Faktor) "
             "select AktieID, '2026-12-15 17:35:00', 7, 1 from aktie where WKN = '999999'");
    // Only depots 1 and 2 exist, which makes /VERLAUF3 an invalid choice.
    app.pf.Depots[1] = {1, "Standard"};
    app.pf.Depots[2] = {2, "Zweites"};
  }
  size_t printedBefore = 0;
  // The lines of the last run.
  std::vector<std::string> Printed() const {
    // Printed() of the headless screen keeps the lines of earlier runs; the mark set in RunArgs
    // cuts them off.
    const std::vector<std::string> all = headless().Printed();
    return {all.begin() + static_cast<long>(printedBefore), all.end()};
  }
  int Run(const std::string& option) { return RunArgs({option}); }
  // The command line ends by throwing ExitProgram; its code is the result. Options are passed on
  // in the given order, which the /VON tests vary.
  int RunArgs(std::vector<std::string> args) {
    app.args = std::move(args);
    printedBefore = headless().Printed().size();
    try {
      ParseCommandLine(app);
    } catch (const ExitProgram& e) {
      return e.code;
    }
    return kNoExit;
  }
  std::string Rows(const char* wkn) {
    // One text per quote: time, quote, previous day's quote, and the factor in millionths, so that
    // 0.952381 is compared as the whole number 952381.
    return tdb.Scalar(
        "select group_concat(concat_ws(' ', k.AktKursZeit, k.AktKurs, k.Vortag, round(k.Faktor * 1000000)) "
        "order by k.AktKursZeit separator ', ') as v from kurs k join aktie a using (AktieID) where a.WKN = '" +
        std::string(wkn) + "'");
  }
  // A run leaves app.db closed, so a further run in the same test has to connect again.
  void Reconnect() {
    tdb.Connect(app.db);
  }
};

TEST_F(BackfillTest, EveryDepotFromItsPurchaseToYesterdayOneLineEachAndTheFailureCode) {
  tdb.Connect(app.db);
  // One failed holding is enough for 4003, although two others were filled.
  EXPECT_EQ(Run("/verlauf"), 4003);
  // The lines come in the order of the names, not of the inserts. The last word is split after
  // \x81 because its b would be read as a further hex digit.
  EXPECT_EQ(Printed(),
            (std::vector<std::string>{
                "Apple (865985): 3 Tage (yahoo)",
                "Delisted (999999.DE): Fehler yahoo: HTTP 404 - No data found, symbol may be delisted; "
                "eodhd: ohne Schl\x81ssel \x81" "bergangen",
                "SAP SE (716460.DE): 3 Tage (yahoo)",
                "Watched (111111.DE): kein Kaufdatum",
            }));
  // The row of 22 December keeps its 17:35 and 101.5. Each later new row carries the quote before
  // it as Vortag: 51, then 52.5. The first one has 102, so it does not take the stored 101.5.
  EXPECT_EQ(Rows("716460"),
            "2026-12-22 17:35:00 101.5 100 1000000, 2026-12-28 17:30:00 51 102 1000000, "
            "2026-12-29 17:30:00 52.5 51 1000000, 2026-12-30 17:30:00 53 52.5 1000000");
  // The USD holding gets a factor per day: 952381 is 1/1.05 and 975610 is 1/1.025 in millionths.
  // The EUR holdings stay at 1000000.
  EXPECT_EQ(Rows("865985"),
            "2026-12-28 17:30:00 200 200 952381, 2026-12-29 17:30:00 201 200 975610, "
            "2026-12-30 17:30:00 202 201 975610");
  EXPECT_EQ(Rows("999999"), "2026-12-15 17:35:00 7 0 1000000");
  EXPECT_FALSE(app.db.IsOpen());
  // From a week before the purchase (2026-12-15) to the end of yesterday.
  const std::vector<std::string> asked = server.Targets();
  EXPECT_NE(std::find(asked.begin(), asked.end(),
                      "http://query1.finance.yahoo.com/v8/finance/chart/SAP.DE?period1=1797292800&"
                      "period2=1799020800&interval=1d"),
            asked.end())
      << testing::PrintToString(asked);

  // A second run adds nothing.
  Reconnect();
  // The number after the option picks one depot, and upper or lower case makes no difference.
  // Depot 1 lacks the delisted holding, hence 4000.
  EXPECT_EQ(Run("/VERLAUF1"), 4000);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"Apple (865985): 0 Tage (yahoo)",
                                                            "SAP SE (716460.DE): 0 Tage (yahoo)"}));
  // The two rows from SetUp and three new days for each of two holdings.
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs"), "8");
}

TEST_F(BackfillTest, ADepotThatIsNoneFetchesNothing) {
  for (const char* option : {"/VERLAUF3", "/VERLAUFx"}) {
    tdb.Connect(app.db);
    EXPECT_EQ(Run(option), 4004) << option;
    // "/VERLAUF" has eight characters, so option + 8 is what follows it: "3" or "x".
    EXPECT_EQ(Printed(),
              std::vector<std::string>{"Fehler beim Verlauf, Parameter ist: " + std::string(option + 8)});
  }
  EXPECT_TRUE(server.Targets().empty());
}

TEST_F(BackfillTest, FromAGivenDayEvenBeforeThePurchase) {
  tdb.Connect(app.db);
  // Here /VON: stands before /VERLAUF1, further down after it; both orders have to work.
  EXPECT_EQ(RunArgs({"/VON:29.12.2026", "/VERLAUF1"}), 4000);
  EXPECT_EQ(Printed(), (std::vector<std::string>{"Apple (865985): 2 Tage (yahoo)",
                                                            "SAP SE (716460.DE): 2 Tage (yahoo)"}));
  EXPECT_EQ(Rows("716460"),
            "2026-12-22 17:35:00 101.5 100 1000000, "
            "2026-12-29 17:30:00 52.5 51 1000000, 2026-12-30 17:30:00 53 52.5 1000000");
  // Before the purchase on 2026-12-22: the days from the given one on.
  Reconnect();
  // Adds just 28 December, since the 29th and 30th are stored from the run before.
  EXPECT_EQ(RunArgs({"/VERLAUF1", "/von:27.12.2026"}), 4000);
  EXPECT_EQ(Rows("716460"),
            "2026-12-22 17:35:00 101.5 100 1000000, 2026-12-28 17:30:00 51 102 1000000, "
            "2026-12-29 17:30:00 52.5 51 1000000, 2026-12-30 17:30:00 53 52.5 1000000");
}

// A day that does not exist, no day at all, today itself as the nearest refused day, and a later
// one. The last is typed without leading zeros and comes back as 01.03.2027.
TEST_F(BackfillTest, AGivenDayThatIsNoneOrNotBeforeTodayIsRefused) {
  const struct {
    const char* option;
    const char* line;
  } cases[] = {
      {"/VON:31.02.2026", "Fehler beim Verlauf: Kein g\x81ltiges Datum: 31.02.2026 (tt.mm.jjjj)"},
      {"/VON:", "Fehler beim Verlauf: kein Datum nach /VON:"},
      {"/VON:04.01.2027", "Fehler beim Verlauf: Das Datum muss vor heute liegen: 04.01.2027"},
      {"/VON:1.3.2027", "Fehler beim Verlauf: Das Datum muss vor heute liegen: 01.03.2027"},
  };
  for (const auto& c : cases) {
    tdb.Connect(app.db);
    EXPECT_EQ(RunArgs({"/VERLAUF", c.option}), 4004) << c.option;
    EXPECT_EQ(Printed(), std::vector<std::string>{c.line});
  }
  EXPECT_TRUE(server.Targets().empty());
  // Still the two rows from SetUp.
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs"), "2");
}

// As cron runs it: the program without a terminal, its lines on standard
// output, the failure's code as the shell sees it; the run lock of an open
// interactive run does not stop it.
TEST_F(BackfillTest, TheProgramWithoutATerminal) {
  // The started program is a process of its own and sees nothing of app.cfg, so the same settings
  // go into its file.
  dir.Write("MyZintra.Cfg", "MYHOST localhost\r\nMYUSER root\r\nMYPASSWORD\r\nMYDB " + tdb.name() +
                                "\r\nWGETPATHOS2 /usr/bin/wget\r\nWGETOPTIONS " + server.WgetOptions() + "\r\n");
  ASSERT_TRUE(app.db.TakeLock("MyZintra.", "lost"));
  // The fake clock does not reach the child process either; the time is handed over with its
  // command.
  test::StartedProgram run(test::AtTime("2027-01-04 10:00:00", {test::BinaryDir() + "/MyZintra", "/VERLAUF"}),
                           {"MYZINTRA_DIR=" + dir.path()});
  const test::ProgramResult result = run.Wait();
  // An exit status keeps eight bits: 4003 & 0xFF is 163.
  EXPECT_EQ(result.exitCode, 4003 & 0xFF) << result.output;
  EXPECT_NE(result.output.find("SAP SE (716460.DE): 3 Tage (yahoo)\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("Delisted (999999.DE): Fehler yahoo: HTTP 404"), std::string::npos);
  // The start's import adds its zero rows (1899-12-30) for holdings without quote.
  EXPECT_EQ(tdb.Scalar("select count(*) as v from kurs where AktKursZeit > '1900-01-01'"), "8");
}

}  // namespace
}  // namespace zintra
