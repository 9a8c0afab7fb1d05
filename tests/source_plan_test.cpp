/*
 * Checks which fetches are planned for a portfolio and what shell script comes out of the plan.
 * Parsed sources, keys, the sources' states and the holdings go into PlanSourceFetches, and its
 * plan goes on to SourceFetchScript. The fixture's tests change keys and states between calls, so
 * that a source is usable, lacks its key, rests or is over its daily limit. The other tests bring
 * their own holdings and look at the script itself, once by running it and once by searching its
 * text.
 */
#include "quotes/source_plan.h"

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "portfolio/model.h"
#include "portfolio/settings.h"
#include "quotes/history_fetch.h"
#include "support/fake_clock.h"
#include "support/program_state.h"
#include "support/quote_env.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// Four holdings that make three securities, in EUR, USD and GBP. keys starts empty, so a test that
// wants a keyed source has to add its key first. now is a day number whose fraction is the time of
// day.
struct SourcePlanTest : ::testing::Test {
  QuoteSources qs;
  SourceKeys keys;
  Portfolio pf;
  const double now = test::DateTimeOf("2027-01-04 18:00:00");
  void SetUp() override {
    std::string err;
    // A failed ASSERT in SetUp keeps the test body from running, so no test plans with half-read
    // sources.
    ASSERT_TRUE(ParseQuoteSources(BuiltInQuoteSources(), "Kursquellen.Cfg", &qs, &err)) << err;
    test::AppendHolding(pf, "716460", "SAP", "DE", "EUR");
    test::AppendHolding(pf, "716460", "SAP", "DE", "EUR");  // held twice
    test::AppendHolding(pf, "865985", "AAPL", "", "USD");
    test::AppendHolding(pf, "B0YBKJ7", "BP", "", "GBP");
  }
};

// One fetch per security and one ECB file for every currency; keyed sources
// without their key and a resting source are left out and counted.
TEST_F(SourcePlanTest, EachSecurityOnceTheEcbOnceSkippedSourcesCounted) {
  SourcePlan plan = PlanSourceFetches(qs, keys, {}, pf, now);
  ASSERT_EQ(plan.fetches.size(), 4u);  // SAP, AAPL, BP, ECB
  // factorFetch and quoteFetch hold positions in plan.fetches. Both currencies point to the same
  // entry, whose label lists them in alphabetical order.
  EXPECT_EQ(plan.factorFetch.at("USD"), plan.factorFetch.at("GBP"));
  EXPECT_EQ(plan.fetches[plan.factorFetch.at("USD")].label, "GBP USD");
  // The count is per security, not per holding: 3, although four holdings were appended.
  EXPECT_EQ(plan.noKey.at("eodhd"), 3);
  EXPECT_EQ(plan.noKey.at("alphavantage"), 3);
  const PlannedFetch& sap = plan.fetches[plan.quoteFetch.at("716460.DE")];
  EXPECT_EQ(sap.label, "SAP.DE");
  // The chain holds the sources to try for one security. With no keys present only one source is
  // left for SAP.
  ASSERT_EQ(sap.chain.size(), 1u);
  EXPECT_EQ(sap.chain[0].pauseSeconds, 1);

  keys.keys["eodhd"] = "GEHEIM4711";
  SourceStates states;
  // With yahoo resting today and alphavantage still without a key, eodhd is the only source left
  // for each of the three securities.
  states["yahoo"].restDay = now;
  plan = PlanSourceFetches(qs, keys, states, pf, now);
  EXPECT_EQ(plan.resting.at("yahoo"), 3);
  const PlannedFetch& viaKey = plan.fetches[plan.quoteFetch.at("716460.DE")];
  ASSERT_EQ(viaKey.chain.size(), 1u);
  EXPECT_EQ(viaKey.chain[0].source, "eodhd");
  // The plan carries a placeholder where the key belongs, so the URL can be passed on and written
  // without the key itself.
  EXPECT_NE(viaKey.chain[0].url.find(KeyPlaceholder(0)), std::string::npos);

  TConfig cfg;
  cfg.ZINTRAPFAD = "/z/";
  const std::string script = SourceFetchScript(cfg, plan);
  EXPECT_EQ(script.find("GEHEIM4711"), std::string::npos) << script;
  EXPECT_NE(script.find("zintra_key0=$(zintra_key 'eodhd')"), std::string::npos) << script;
  // The single quotes end before the variable, double quotes hold it, and single quotes begin
  // again. The shell thus fills in the key when the script runs, while the & in the rest of the
  // URL stays plain text.
  EXPECT_NE(script.find("api_token='\"$zintra_key0\"'&fmt=json'"), std::string::npos) << script;
}

// The daily limit: requests beyond what is left today are left out.
TEST_F(SourcePlanTest, ADailyLimitLeavesOutWhatIsOverIt) {
  keys.keys["eodhd"] = "GEHEIM4711";
  SourceStates states;
  // With yahoo resting, all three securities depend on eodhd: 20 - 19 leaves one request today, so
  // two are over the limit.
  states["yahoo"].restDay = now;
  // floor cuts the time of day off, because the count belongs to a whole day.
  states["eodhd"].day = std::floor(now);
  states["eodhd"].used = 19;  // of 20
  const SourcePlan plan = PlanSourceFetches(qs, keys, states, pf, now);
  EXPECT_EQ(plan.overBudget.at("eodhd"), 2);
  states["eodhd"].day = std::floor(now) - 1;  // yesterday's count is over
  EXPECT_EQ(PlanSourceFetches(qs, keys, states, pf, now).overBudget.count("eodhd"), 0u);
}

// Whatever a holding's texts hold, the file runs the downloader only and
// writes into the program directory only.
TEST(SourcePlanScript, HostileHoldingTextsChangeNoCommand) {
  QuoteSources qs;
  std::string err;
  ASSERT_TRUE(ParseQuoteSources(BuiltInQuoteSources(), "Kursquellen.Cfg", &qs, &err)) << err;
  test::TempProgramDir dir;
  Portfolio pf;
  // Each text would create one of the files p1 to p4 if the shell ran it: by command substitution,
  // by backquotes or by closing the single quotes early. The second symbol also tries to climb out
  // of the directory with ../ and ends in a backslash and a quote.
  test::AppendHolding(pf, "$(touch p1)", "'; touch p2 #", "DE", "EUR");
  test::AppendHolding(pf, "`touch p3`", "../../x\\\"", "", "$(touch p4)");
  TConfig cfg;
  cfg.ZINTRAPFAD = dir.path();
  // The shell still expands every argument before it starts /bin/true, so the texts are put to the
  // test without any network.
  cfg.WGETPATHOS2 = "/bin/true";  // "fetches" nothing, succeeds
  const SourcePlan plan = PlanSourceFetches(qs, {}, {}, pf, test::DateTimeOf("2027-01-04 18:00:00"));
  ASSERT_EQ(plan.fetches.size(), 3u);  // two securities, the currency's factor
  dir.Write("MyWGet.Cmd", SourceFetchScript(cfg, plan));
  // The script runs inside the temporary directory, so a touch with a relative name would leave
  // its file where the next check looks.
  EXPECT_EQ(test::RunShell(dir.path() + "MyWGet.Cmd", dir.path()), 0);
  for (const char* planted : {"p1", "p2", "p3", "p4"}) EXPECT_FALSE(dir.Exists(planted)) << planted;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().rfind("Antwort.", 0) == 0 || e.path().filename() == "MyWGet.Cmd", true)
        << e.path();
}

// The sources' file is read into UTF-8: its headers and URLs reach wget as
// written, in the download file and in the history's fetch alike.
TEST(SourcePlanScript, SourceTextsReachWgetAsWritten) {
  QuoteSources qs;
  std::string err;
  // Text that stands in the template itself keeps its UTF-8 bytes, here C3 B6 and C3 BC, and is
  // not percent-encoded.
  ASSERT_TRUE(ParseQuoteSources("[QUELLE bank]\nURL http://h/B\xC3\xB6rse?s={symbol}\n"
                                "HEADER \"X-Kunde: M\xC3\xBCller\"\nKURS /k\nZEIT /z\n"
                                "VERLAUF.URL http://h/Verl\xC3\xA4ufe?s={symbol}\nVERLAUF.ZEIT /t\nVERLAUF.KURS /c\n"
                                "[REGELN]\n* bank\n",
                                "Kursquellen.Cfg", &qs, &err))
      << err;
  Portfolio pf;
  test::AppendHolding(pf, "716460", "SAP", "DE", "EUR");
  TConfig cfg;
  cfg.ZINTRAPFAD = "/z/";
  const std::string script =
      SourceFetchScript(cfg, PlanSourceFetches(qs, {}, {}, pf, test::DateTimeOf("2027-01-04 18:00:00")));
  EXPECT_NE(script.find("--header 'X-Kunde: M\xC3\xBCller'"), std::string::npos) << script;
  EXPECT_NE(script.find("'http://h/B\xC3\xB6rse?s=SAP'"), std::string::npos) << script;

  const double day = test::DateTimeOf("2027-01-04");
  // Holdings are numbered from 1, so Aktien[1] is the one appended above. The range covers the 30
  // days up to day.
  const SourceRequest history =
      HistoryRequestFrom(qs, {}, *qs.Find("bank"), pf.Aktien[1], day, day - 30, day);
  const std::string fetch = HistoryFetchScript(cfg, history, "/w/");
  EXPECT_NE(fetch.find("--header 'X-Kunde: M\xC3\xBCller'"), std::string::npos) << fetch;
  EXPECT_NE(fetch.find("'http://h/Verl\xC3\xA4ufe?s=SAP'"), std::string::npos) << fetch;
}

}  // namespace
}  // namespace zintra
