/*
 * Checks how a holding becomes the URLs to ask, and how the keys for them are read and hidden.
 * RequestsFor chooses sources by the rules or by a holding's own mapping and fills each template's
 * fields; FactorRequestsFor does this for a currency and HistoryRequestFrom for a range of days.
 * HoldingKey gives the name under which a mapping is found. The last group writes real key files
 * and checks what LoadSourceKeys makes of their rights and contents.
 */
#include "quotes/source_requests.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "base/dates.h"
#include "portfolio/model.h"
#include "quotes/quote_sources.h"
#include "quotes/source_keys.h"

namespace zintra {
namespace {

TAktie Holding(const std::string& wkn, const std::string& symbol, const std::string& boerse,
               const std::string& waehrung = "EUR") {
  TAktie a;
  a.WKN = wkn;
  a.Symbol = symbol;
  a.Boerse = boerse;
  a.Waehrung = waehrung;
  return a;
}

// The built-in sources are parsed afresh for each test. now_ is a day number plus a fraction for
// 9:00, from which date fields in the URLs are filled.
class SourceRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(ParseQuoteSources(BuiltInQuoteSources(), "Kursquellen.Cfg.example", &qs_, &err));
  }
  QuoteSources qs_;
  const double now_ = EncodeDate(2027, 1, 4) + EncodeTime(9, 0, 0);
};

TEST_F(SourceRequests, BuiltInRulesGiveThePortalFirstThenTheKeyedOnes) {
  SourceKeys keys;
  // The key holds characters with a meaning in URLs, to show that it is percent-encoded: k3y/+&
  // becomes k3y%2F%2B%26.
  keys.keys["eodhd"] = "k3y/+&";
  auto r = RequestsFor(qs_, keys, Holding("716460", "SAP", "DE"), now_);
  // alphavantage is listed although it has no key: its request is marked missingKey and its URL
  // ends in an empty apikey=, so leaving it out is up to the caller.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].source, "yahoo");
  EXPECT_EQ(r[0].url, "https://query1.finance.yahoo.com/v8/finance/chart/SAP.DE?range=1d&interval=1d");
  EXPECT_EQ(r[0].headers, qs_.Find("yahoo")->headers);
  EXPECT_FALSE(r[0].missingKey);
  // The same exchange is spelled differently for each source: DE becomes .DE in yahoo's symbol and
  // .XETRA in eodhd's.
  EXPECT_EQ(r[1].url, "https://eodhd.com/api/real-time/SAP.XETRA?api_token=k3y%2F%2B%26&fmt=json");
  EXPECT_FALSE(r[1].missingKey);
  EXPECT_EQ(r[2].source, "alphavantage");
  EXPECT_TRUE(r[2].missingKey);
  EXPECT_EQ(r[2].url.substr(r[2].url.size() - 7), "apikey=");

  auto fund = RequestsFor(qs_, keys, Holding("847652", "DWS1", "DFK"), now_);
  ASSERT_EQ(fund.size(), 2u);
  EXPECT_EQ(fund[0].url, "https://query1.finance.yahoo.com/v8/finance/chart/DWS1.F?range=1d&interval=1d");

  auto us = RequestsFor(qs_, keys, Holding("", "AAPL", "US", "USD"), now_);
  ASSERT_EQ(us.size(), 3u);
  EXPECT_EQ(us[0].url, "https://query1.finance.yahoo.com/v8/finance/chart/AAPL?range=1d&interval=1d");
  // The first 40 characters reach up to the question mark, so this compares the symbol without the
  // key.
  EXPECT_EQ(us[1].url.substr(0, 40), "https://eodhd.com/api/real-time/AAPL.US?");
}

TEST_F(SourceRequests, FactorComesFromTheEcb) {
  auto r = FactorRequestsFor(qs_, SourceKeys{}, "USD", now_);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].source, "ecb");
  EXPECT_EQ(r[0].url, "https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml");
}

TEST_F(SourceRequests, OwnMappingAndEncodedFields) {
  QuoteSources qs;
  std::string err;
  // The mapping line belongs to A0B&1 on F, the form HoldingKey returns. It gives source a its own
  // symbol, and its QUELLEN=b,a goes before the rule for CHF, which names b only.
  ASSERT_TRUE(ParseQuoteSources(
      "[QUELLE a]\nURL "
      "http://h/{symbol:a}/{wkn}/{boerse}/{waehrung}/{heute:dd.mm.yyyy}/{symbol}/{unbekannt}\n"
      "KURS /k\nZEIT /z\n"
      "[QUELLE b]\nURL http://b/{symbol:b}\nKURS /k\nZEIT /z\n"
      "[REGELN]\nWAEHRUNG=CHF b\n* a\n"
      "[ZUORDNUNG]\nA0B&1.F a=M\xC3\xBC"
      "nchen+1 QUELLEN=b,a\n",
      "Kursquellen.Cfg", &qs, &err))
      << err;
  TAktie mapped = Holding("A0B&1", "X Y", "F", "CHF");
  auto r = RequestsFor(qs, SourceKeys{}, mapped, now_);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].source, "b");
  // The mapping has no symbol for b, so the holding's own symbol is used, with its space encoded.
  EXPECT_EQ(r[0].url, "http://b/X%20Y");
  // Filled values are percent-encoded: + becomes %2B and & becomes %26. A field that is not known
  // stays in the URL with its braces.
  EXPECT_EQ(r[1].url, "http://h/M%C3%BCnchen%2B1/A0B%261/F/CHF/04.01.2027/X%20Y/{unbekannt}");
  // Without a mapping the rules decide: CHF goes to b, any other currency falls to the * line and
  // a. With no DEVISEN rule there is no factor request at all.
  EXPECT_EQ(RequestsFor(qs, SourceKeys{}, Holding("1", "Z", "F", "CHF"), now_)[0].source, "b");
  EXPECT_EQ(RequestsFor(qs, SourceKeys{}, Holding("1", "Z", "F", "USD"), now_)[0].source, "a");
  EXPECT_TRUE(FactorRequestsFor(qs, SourceKeys{}, "USD", now_).empty());
}

TEST_F(SourceRequests, HistoryUrlsTakeTheirDays) {
  SourceKeys keys;
  keys.keys["eodhd"] = "k";
  const double von = EncodeDate(2026, 12, 1), bis = EncodeDate(2026, 12, 31);
  TAktie sap = Holding("716460", "SAP", "DE");
  // The days become unix times at midnight UTC: 1796083200 is 2026-12-01 and 1798675200 is
  // 2026-12-31, 30 days of 86400 seconds later.
  EXPECT_EQ(HistoryRequestFrom(qs_, keys, *qs_.Find("yahoo"), sap, now_, von, bis).url,
            "https://query1.finance.yahoo.com/v8/finance/chart/"
            "SAP.DE?period1=1796083200&period2=1798675200&interval=1d");
  EXPECT_EQ(HistoryRequestFrom(qs_, keys, *qs_.Find("eodhd"), sap, now_, von, bis).url,
            "https://eodhd.com/api/eod/SAP.XETRA?api_token=k&from=2026-12-01&to=2026-12-31&period=d&fmt=csv");
  // The ECB's history is asked by currency, so FactorHolding stands in for a security and only USD
  // reaches the URL.
  EXPECT_EQ(HistoryRequestFrom(qs_, keys, *qs_.Find("ecb"), FactorHolding("USD"), now_, von, bis).url,
            "https://data-api.ecb.europa.eu/service/data/EXR/"
            "D.USD.EUR.SP00.A?startPeriod=2026-12-01&endPeriod=2026-12-31&format=csvdata");
}

TEST(HoldingKey, WknWithBoerseElseSymbol) {
  EXPECT_EQ(HoldingKey(Holding("716460", "SAP", "DE")), "716460.DE");
  EXPECT_EQ(HoldingKey(Holding("716460", "SAP", "")), "716460");
  EXPECT_EQ(HoldingKey(Holding("", "AAPL", "US")), "AAPL");
}

// Each test gets its own directory, named after process id and test, so runs at the same time do
// not read each other's key file.
class SourceKeyFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("srckeys_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The temporary stream is closed at the end of its statement, so the text is on disk before the
  // rights change. chmod sets the mode exactly, whatever the umask made of the new file.
  void Write(const std::string& text, mode_t mode) {
    std::ofstream(dir_ / "Kursquellen.Schluessel") << text;
    chmod((dir_ / "Kursquellen.Schluessel").c_str(), mode);
  }
  std::string Dir() const { return dir_.string() + "/"; }
  std::filesystem::path dir_;
};

TEST_F(SourceKeyFile, ReadableByOthersWarnsWithoutTheKey) {
  // Covers a comment line and two spaces as separator. Mode 0644 lets others read the file, which
  // brings a warning but does not stop the loading.
  Write("# keys\neodhd  abc123XYZ\nalphavantage QQQ\n", 0644);
  SourceKeys keys;
  std::string warning, err;
  ASSERT_TRUE(LoadSourceKeys(Dir(), &keys, &warning, &err)) << err;
  EXPECT_EQ(keys.keys.at("eodhd"), "abc123XYZ");
  EXPECT_EQ(keys.keys.at("alphavantage"), "QQQ");
  // The expected text is in code page 850, where \x84 is ä and \x81 is ü.
  EXPECT_EQ(
      warning,
      "Warnung: \xAF" + Dir() +
          "Kursquellen.Schluessel\xAE enth\x84lt API-Schl\x81ssel und ist f\x81r andere lesbar (chmod 600)");
  EXPECT_EQ(warning.find("abc123XYZ"), std::string::npos);
  // Masking goes by the key's value, not by the parameter's name: k=QQQ is hidden just like
  // api_token.
  EXPECT_EQ(MaskKeys("https://x/?api_token=abc123XYZ&k=QQQ", keys), "https://x/?api_token=***&k=***");
}

TEST_F(SourceKeyFile, OwnFileIsQuietMissingFileIsNoKeysBadLineIsNamed) {
  Write("eodhd abc\n", 0600);
  SourceKeys keys;
  std::string warning, err;
  ASSERT_TRUE(LoadSourceKeys(Dir(), &keys, &warning, &err));
  EXPECT_EQ(warning, "");
  Write("eodhd abc\nalphavantage\n", 0600);
  EXPECT_FALSE(LoadSourceKeys(Dir(), &keys, &warning, &err));
  EXPECT_EQ(err, "Kursquellen.Schluessel Zeile 2: erwartet NAME Schl\x81ssel");
  std::filesystem::remove(dir_ / "Kursquellen.Schluessel");
  // A missing file counts as success. The same keys object was filled by the first load, so an
  // empty map shows that loading replaces old entries.
  ASSERT_TRUE(LoadSourceKeys(Dir(), &keys, &warning, &err));
  EXPECT_TRUE(keys.keys.empty());
}

}  // namespace
}  // namespace zintra
