// Key W over the quote sources end to end: MyWGet.Cmd runs the real wget
// against a local server that stands in for two quote sources and the ECB.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "base/cp850.h"
#include "quotes/download_results.h"
#include "quotes/source_setup.h"
#include "storage/load.h"
#include "support/fake_clock.h"
#include "support/quote_env.h"
#include "support/stand_in_sources.h"
#include "ui/download.h"

namespace zintra {
namespace {

// The key is written to Kursquellen.Schluessel, has to turn up in the token of requests to zwei,
// and must then be absent from the script, the log and the screen.
constexpr const char* kKey = "GEHEIM4711";

// eins: keyless, like the portal's chart JSON; zwei: keyed; ezb: the ECB's XML.
constexpr const char* kSources = R"([QUELLE eins]
FORMAT json
URL http://eins.test/chart/{symbol:eins}
KURS /chart/result/0/meta/regularMarketPrice
ZEIT /chart/result/0/meta/regularMarketTime
ZEITFORMAT unix
VORTAG /chart/result/0/meta/chartPreviousClose
WAEHRUNG /chart/result/0/meta/currency
FEHLER /chart/error/description

[QUELLE zwei]
FORMAT json
URL http://zwei.test/q/{symbol:zwei}?token={schluessel:zwei}
KURS /close
ZEIT /timestamp
ZEITFORMAT unix

[QUELLE ezb]
FORMAT xml
URL http://ezb.test/eurofxref-daily.xml
KURS //*[local-name()='Cube'][@currency='{waehrung}']/@rate
ZEIT //*[local-name()='Cube'][@time]/@time
ZEITFORMAT yyyy-mm-dd
UHRZEIT 16:00
ZONE Europe/Berlin
KEHRWERT ja

[BOERSEN]
DE eins=DE zwei=XETRA
F eins=F zwei=F

[REGELN]
DEVISEN ezb
* eins zwei
)";

// Monday 17:30 of the machine's zone, as a unix time.
long long MondayEvening() { return test::LocalUnixTime(std::string(test::kMonday) + " 17:30:00"); }


// The fields sit at the paths that KURS, ZEIT, VORTAG and WAEHRUNG of eins name. std::to_string
// writes six decimals, so 231.5 goes out as 231.500000 with a previous close of 230.500000.
std::string Chart(double price, const char* currency) {
  return R"({"chart":{"result":[{"meta":{"currency":")" + std::string(currency) +
         R"(","regularMarketPrice":)" + std::to_string(price) + R"(,"regularMarketTime":)" +
         std::to_string(MondayEvening()) + R"(,"chartPreviousClose":)" + std::to_string(price - 1) +
         R"(}}],"error":null}})";
}

// Targets are compared with scheme and host, the form in which a client asks a proxy, so one
// server can answer for all three host names. A target that is not listed gets a 404 with an empty
// body.
test::HttpAnswer Answer(const std::string& target) {
  if (target == "http://eins.test/chart/SAP.DE") return {200, Chart(231.5, "EUR")};
  if (target == "http://eins.test/chart/AAPL") return {200, Chart(180.25, "USD")};
  if (target == "http://eins.test/chart/BAS.F")
    return {404, R"({"chart":{"result":null,"error":{"code":"Not Found","description":"No data found, symbol may be delisted"}}})"};
  // The status is 200 but the body is a web page, so only a look at the content can make eins fail
  // for ALV.
  if (target == "http://eins.test/chart/ALV.DE")
    return {200, "<html><body>Bitte stimmen Sie zu</body></html>", "text/html"};
  // The whole target is compared, key included, so BAS gets its quote from zwei only if wget sent
  // the real key.
  if (target == std::string("http://zwei.test/q/BAS.F?token=") + kKey)
    return {200, R"({"close":44.1,"timestamp":)" + std::to_string(MondayEvening()) + "}"};
  if (target.rfind("http://zwei.test/q/ALV.XETRA", 0) == 0) return {429, "Edge: Too Many Requests", "text/plain"};
  // The rate is dollars per euro. KEHRWERT ja turns it round: 1 / 1.1592 = 0.862664, the factor
  // expected for AAPL below.
  if (target == "http://ezb.test/eurofxref-daily.xml")
    return {200,
            "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
            "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\"><Cube><Cube time='2027-01-04'>"
            "<Cube currency='USD' rate='1.1592'/></Cube></Cube></gesmes:Envelope>",
            "text/xml"};
  return {404, "", "text/plain"};
}

TEST(SourceDownloadEndToEnd, QuotesFallBackAndEveryFailureIsNamedWithoutTheKey) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/wget")) << "wget is needed (scripts/deps.sh)";
  test::StandInSources server(Answer);
  test::TestDatabase tdb("source_download_e2e");
  test::QuoteApp q;
  App& app = q.app;
  tdb.Configure(app.cfg);
  tdb.Connect(app.db);
  // The checks below count on the ids 1 to 5 in this order. AAPL starts with the factor 0.9, so a
  // factor that was not fetched would show.
  tdb.Exec("insert into aktie (DepotID, WKN, Symbol, Boerse, Waehrung, Faktor) values "
           "(1,'716460','SAP','DE','EUR',1), (1,'515100','BAS','F','EUR',1), (2,'865985','AAPL','US','USD',0.9),"
           "(1,'840400','ALV','DE','EUR',1), (2,'716460','SAP','DE','EUR',1)");
  // ALV gets a quote without a row in kursquelle, which is why its source reads '-' below.
  tdb.Exec("insert into kurs (AktieID, AktKursZeit, AktKurs, Faktor) values (4, '2027-01-04 10:00:00', 250, 1)");
  q.dir.Write("Kursquellen.Cfg", kSources);
  q.dir.Write("Kursquellen.Schluessel", std::string("zwei ") + kKey + "\n");
  chmod((q.dir.path() + "Kursquellen.Schluessel").c_str(), 0600);
  app.cfg.WGETPATHOS2 = "/usr/bin/wget";
  app.cfg.WGETOPTIONS = server.WgetOptions();
  unsetenv("COMSPEC");
  // wget goes past a proxy for hosts named in no_proxy, so a value from the developer's shell
  // could send requests to the .test hosts elsewhere.
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  test::FakeClock clock("2027-01-05 12:00:00", ClockRuns::kOn);
  // Depot 1 is current, yet holdings 3 and 5 of depot 2 are expected to be updated as well: the
  // download is not limited to the current depot.
  app.pf.CurrentDepot = 1;
  q.con.BeginScreen();

  RunDownloadCommand(app);

  // Gives price, factor and source of the holding's newest quote as one text. The left join keeps
  // quotes without a source, and rounding to six places makes the inverted rate comparable as
  // text.
  auto quote = [&](int id) {
    return tdb.Scalar("select concat_ws(',', k.AktKurs, cast(round(k.Faktor, 6) as double), coalesce(q.Quelle, '-')) as v from kurs k "
                      "left join kursquelle q using (KursID) where k.AktieID = " + std::to_string(id) +
                      " order by k.AktKursZeit desc limit 1");
  };
  EXPECT_EQ(quote(1), "231.5,1,eins");
  EXPECT_EQ(quote(5), "231.5,1,eins");  // held twice, fetched once
  EXPECT_EQ(quote(2), "44.1,1,zwei");   // eins said 404: the second source
  EXPECT_EQ(quote(3), "180.25,0.862664,eins");
  EXPECT_EQ(quote(4), "250,1,-");       // HTML, then 429: the stored quote stays

  const std::vector<std::string> targets = server.Targets();
  EXPECT_EQ(std::count(targets.begin(), targets.end(), "http://eins.test/chart/SAP.DE"), 1);
  EXPECT_EQ(std::count(targets.begin(), targets.end(), "http://ezb.test/eurofxref-daily.xml"), 1);
  // One request with the full token shows both that the key arrived and that the 429 was not
  // followed by another try.
  EXPECT_EQ(std::count(targets.begin(), targets.end(), std::string("http://zwei.test/q/ALV.XETRA?token=") + kKey), 1);

  const std::string log = q.Log();
  // Two ok are SAP.DE and AAPL, two failed are BAS.F and ALV.DE; the text in brackets names just
  // the first failure. The literal is split after \xAF because the B and A that follow are hex
  // digits and would become part of the escape.
  EXPECT_NE(log.find(Cp850ToUtf8("Kurse eins: 2 ok, 2 fehlgeschlagen "
                                 "(\xAF" "BAS.F: HTTP 404 - No data found, symbol may be delisted\xAE)")),
            std::string::npos) << log;
  EXPECT_NE(log.find(Cp850ToUtf8("Kurse zwei: 1 ok, 1 fehlgeschlagen (\xAF" "ALV.XETRA: HTTP 429")), std::string::npos)
      << log;
  EXPECT_EQ(log.find("Download:"), std::string::npos) << log;  // no old quote file was asked for
  EXPECT_NE(log.find("ruht bis morgen (HTTP 429)"), std::string::npos) << log;
  EXPECT_NE(log.find("Kurse ezb: 1 ok"), std::string::npos) << log;
  std::string shown;
  // The cast keeps one byte per cell, which is enough because the text searched for is plain
  // ASCII.
  for (const Cell& c : q.backend().DrawnCells()) shown += static_cast<char>(c.ch);
  EXPECT_NE(shown.find("Kurse zwei: 1 ok"), std::string::npos) << shown;

  for (const std::string& text : {q.dir.Read("MyWGet.Cmd"), log, shown})
    EXPECT_EQ(text.find(kKey), std::string::npos) << text;

  // The resting source is left out until the day is over.
  const SourceSetup setup = LoadSourceSetup(q.dir.path());
  std::unique_ptr<Portfolio> all = AllDepots(app.db, app.pf);
  // The five holdings are four securities, SAP being held twice. AAPL is in depot 2 only, so the
  // count of 4 needs the portfolio of all depots. Times count in days, so Now() + 1 is the same
  // hour tomorrow, when the rest is over.
  EXPECT_EQ(PlanOf(setup, *all, Now()).resting.at("zwei"), 4);  // each security once
  EXPECT_EQ(PlanOf(setup, *all, Now() + 1).resting.count("zwei"), 0u);
  EXPECT_FALSE(q.dir.Exists("MyWGet.Runde2.Cmd"));
}

}  // namespace
}  // namespace zintra
