// MyZintra --quelle: one source asked through real wget, no database.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/fake_clock.h"
#include "support/run_program.h"
#include "support/source_server.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// Reads in binary mode, so the server sends the bytes exactly as they are stored.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ZINTRA_SOURCE_DIR) + "/tests/fixtures/sources/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The built-in sources with their hosts replaced by base.
std::string SourcesAt(const std::string& base) {
  // Three steps up from tests/fixtures/sources lead to the source root, where the examples
  // directory lies.
  std::string text = Fixture("../../../examples/Kursquellen.Cfg.example");
  for (const char* host :
       {"https://query1.finance.yahoo.com", "https://www.ecb.europa.eu", "https://eodhd.com"}) {
    // Each search starts again at the front and ends when the host is gone, so base must not
    // contain any of the three hosts, or the loop would not end.
    for (size_t at; (at = text.find(host)) != std::string::npos;)
      text.replace(at, std::string(host).size(), base);
  }
  return text;
}

// Monday evening in Frankfurt, after the fixtures' quotes.
test::ProgramResult SelfTest(const test::TempProgramDir& dir, std::vector<std::string> args) {
  // Runs the built MyZintra as a process of its own. The fixed time and TZ make the printed times
  // repeatable, and the MySQL socket path leads nowhere, so a run that needed the database over
  // its socket could not succeed.
  std::vector<std::string> argv = {std::string(ZINTRA_BINARY_DIR) + "/MyZintra", "--quelle"};
  argv.insert(argv.end(), args.begin(), args.end());
  test::StartedProgram p(test::AtTime("2027-01-04 23:00:00", argv),
                         {"MYZINTRA_DIR=" + dir.path(), "TZ=Europe/Berlin", "MYSQL_UNIX_PORT=/nonexistent"});
  return p.Wait();
}

const std::string kBanner = "MyZintra v1.21 (19.12.2002)\n";

TEST(SourceSelfTest, PrintsUrlStatusAndEveryField) {
  // The server matches path and query, so an answer comes back only if the program built exactly
  // this URL.
  test::SourceServer server(
      {{"/v8/finance/chart/SAP.DE?range=1d&interval=1d", {200, Fixture("yahoo_2024.json")}},
       {"/stats/eurofxref/eurofxref-daily.xml", {200, Fixture("ecb_daily.xml")}}});
  test::TempProgramDir dir;
  dir.Write("Kursquellen.Cfg", SourcesAt(server.base()));
  // The fixture holds a quote of Apple in USD. SAP.DE therefore shows only in the URL, while name
  // and currency in the output come from the answer.
  test::ProgramResult r = SelfTest(dir, {"yahoo", "SAP.DE", "USD"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, kBanner + "URL: " + server.base() +
                          "/v8/finance/chart/SAP.DE?range=1d&interval=1d\n"
                          "HTTP-Status: 200\n"
                          "Kurs: 243.85\nZeit: 04.01.2027 22:00:00\nVortag: 250.42\nHoch: 247.33\n"
                          "Tief: 241.82\nVolumen: 55740731\nW\xC3\xA4hrung: USD\nName: Apple Inc.\n"
                          "Antwort g\xC3\xBCltig\n");
  ASSERT_EQ(server.Requests().size(), 1u);
  // The leading line break ties the match to the start of a header line, which shows that the
  // source's own User-Agent replaced wget's.
  EXPECT_NE(server.Requests()[0].find("\r\nUser-Agent: Mozilla/5.0 (X11; Linux x86_64)"), std::string::npos);

  r = SelfTest(dir, {"ecb", "USD"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The factor is the reciprocal of the rate: 1 / 1.1592 = 0.86266390614.
  EXPECT_NE(r.output.find("Faktor: 0.86266390614"), std::string::npos) << r.output;
}

TEST(SourceSelfTest, InvalidAnswersEndWithOne) {
  test::SourceServer server(
      {{"/v8/finance/chart/SAP.F?range=1d&interval=1d", {404, Fixture("yahoo_404.json")}},
       {"/api/real-time/SAP.XETRA?api_token=geheim42&fmt=json", {200, "<html>x</html>"}}});
  test::TempProgramDir dir;
  dir.Write("Kursquellen.Cfg", SourcesAt(server.base()));
  test::ProgramResult r = SelfTest(dir, {"yahoo", "SAP.F"});
  EXPECT_EQ(r.exitCode, 1);
  // Cutting at HTTP-Status drops the banner and the URL. The reason after the status comes from
  // the body of the 404, so the body is read even when the request fails.
  EXPECT_EQ(r.output.substr(r.output.find("HTTP-Status")),
            "HTTP-Status: 404\nAntwort ung\xC3\xBCltig: HTTP 404 - No data found, symbol may be delisted\n");

  r = SelfTest(dir, {"eodhd", "SAP.DE"});
  EXPECT_EQ(r.exitCode, 1);
  // The literal is split after \xBC because the b of the next word is a hex digit and would become
  // part of the escape.
  EXPECT_NE(r.output.find("Quelle eodhd: ohne Schl\xC3\xBCssel \xC3\xBC"
                          "bergangen"),
            std::string::npos)
      << r.output;

  // The same directory now has a key file, which the next run picks up.
  dir.Write("Kursquellen.Schluessel", "eodhd geheim42\n");
  chmod((dir.path() + "Kursquellen.Schluessel").c_str(), 0600);
  r = SelfTest(dir, {"eodhd", "SAP.DE"});
  EXPECT_EQ(r.exitCode, 1);
  // The server knows only the URL with the real key, so status 200 proves that it was sent, while
  // the printed URL shows ***. The answer still counts as invalid, because its body is HTML.
  EXPECT_EQ(r.output, kBanner + "URL: " + server.base() +
                          "/api/real-time/SAP.XETRA?api_token=***&fmt=json\n"
                          "HTTP-Status: 200\nAntwort ung\xC3\xBCltig: HTML-Seite statt JSON\n");
  EXPECT_EQ(r.output.find("geheim42"), std::string::npos);

  r = SelfTest(dir, {"boerse", "SAP.DE"});
  EXPECT_EQ(r.exitCode, 1);
  // An unknown source ends the run right after the banner, with no URL printed.
  EXPECT_EQ(r.output, kBanner + "Quelle boerse unbekannt\n");
}

TEST(SourceSelfTest, TakesWgetOptionsOfTheSettings) {
  test::SourceServer server(
      {{"/v8/finance/chart/SAP.DE?range=1d&interval=1d", {200, Fixture("yahoo_2023.json")}}});
  test::TempProgramDir dir;
  dir.Write("Kursquellen.Cfg", SourcesAt(server.base()));
  // The header given through WGETOPTIONS has to appear in the request next to those of the source.
  dir.Write("MyZintra.Cfg", "WGETOPTIONS --header=X-Eigene:1\n");
  test::ProgramResult r = SelfTest(dir, {"yahoo", "SAP.DE"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(server.Requests()[0].find("\r\nX-Eigene: 1"), std::string::npos) << server.Requests()[0];
}

TEST(SourceSelfTest, OfflineNamesWgetsFailure) {
  test::TempProgramDir dir;
  // Port 1 on the loopback: nothing listens, the connection is refused.
  dir.Write("Kursquellen.Cfg", SourcesAt("http://127.0.0.1:1"));
  test::ProgramResult r = SelfTest(dir, {"yahoo", "SAP.DE"});
  EXPECT_EQ(r.exitCode, 1);
  // Without any answer there is no status, so "keiner" is printed and wget's own message takes the
  // place of a reason from the source.
  EXPECT_EQ(r.output, kBanner +
                          "URL: http://127.0.0.1:1/v8/finance/chart/SAP.DE?range=1d&interval=1d\n"
                          "HTTP-Status: keiner\n"
                          "wget: Connecting to 127.0.0.1:1... failed: Connection refused.\n");
}

}  // namespace
}  // namespace zintra
