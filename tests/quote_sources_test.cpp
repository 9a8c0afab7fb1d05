/*
 * Checks how the text of Kursquellen.Cfg becomes a QuoteSources with its sources, exchange codes,
 * rules and assignments. Three tests go through Parsed, which hands a string to ParseQuoteSources;
 * the table of bad lines calls the parser itself, because it expects failure and compares the
 * exact message. The last test covers the step before parsing, where LoadQuoteSources takes the
 * file from a folder or, if there is none, the built-in sources.
 */
#include "quotes/quote_sources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "portfolio/model.h"
#include "quotes/source_requests.h"

namespace zintra {
namespace {

// EXPECT_TRUE records a failed parse together with the parser's message and goes on; the ASSERT_
// macros would need a function returning void.
QuoteSources Parsed(const std::string& text) {
  QuoteSources qs;
  std::string err;
  EXPECT_TRUE(ParseQuoteSources(text, "Kursquellen.Cfg", &qs, &err)) << err;
  return qs;
}

TEST(QuoteSources, BuiltInSourcesParse) {
  QuoteSources qs = Parsed(std::string(BuiltInQuoteSources()));
  // Ends the test if the name is missing, before the next line dereferences the pointer.
  ASSERT_NE(qs.Find("yahoo"), nullptr);
  const QuoteSource& y = *qs.Find("yahoo");
  EXPECT_EQ(y.format, SourceFormat::kJson);
  EXPECT_EQ(y.fields.vortag, "/chart/result/0/meta/chartPreviousClose");
  ASSERT_EQ(y.headers.size(), 1u);
  // rfind from position 0 can match only at the very start, so this tests a prefix and leaves the
  // rest of the header open.
  EXPECT_EQ(y.headers[0].rfind("User-Agent: Mozilla/5.0", 0), 0u);
  EXPECT_EQ(y.abstandSeconds, 1);
  EXPECT_EQ(y.verlauf.kurs, "/chart/result/0/indicators/quote/0/close");
  const QuoteSource& ecb = *qs.Find("ecb");
  EXPECT_EQ(ecb.format, SourceFormat::kXml);
  EXPECT_TRUE(ecb.kehrwert);
  // Quotes and history of one source can differ in format: ecb has XML for the one and CSV for the
  // other.
  EXPECT_EQ(ecb.verlaufFormat, SourceFormat::kCsv);
  EXPECT_EQ(qs.Find("alphavantage")->fields.kurs, "/Global Quote/05. price");
  EXPECT_EQ(qs.Find("alphavantage")->fehler.size(), 3u);
  EXPECT_EQ(qs.Find("eodhd")->tageslimit, 20);
  EXPECT_EQ(qs.boersen["DE"]["eodhd"], "XETRA");
  ASSERT_FALSE(qs.rules.empty());
  // The order of the rules counts here: DEVISEN stands first and the catch-all * last, with its
  // sources in the order listed.
  EXPECT_EQ(qs.rules.front().match, "DEVISEN");
  EXPECT_EQ(qs.rules.back().match, "*");
  EXPECT_EQ(qs.rules.back().sources, (std::vector<std::string>{"yahoo", "eodhd", "alphavantage"}));
}

TEST(QuoteSources, SectionsAndValues) {
  QuoteSources qs = Parsed(
      "# own source\n"
      "[QUELLE bank]\n"
      "FORMAT csv\n"
      "URL http://x/{symbol}\n"
      "KURS 3\n"
      "ZEIT Datum\n"
      "ZEITFORMAT dd.mm.yyyy\n"
      "TRENNER ;\n"
      "DEZIMAL ,\n"
      "TAUSENDER .\n"
      "LEERWERTE - n/a\n"
      "KEHRWERT nein\n"
      "[BOERSEN]\n"
      "F bank=FRA\n"
      "[REGELN]\n"
      "WAEHRUNG=USD bank\n"
      "[ZUORDNUNG]\n"
      "716460.F bank=SAPX QUELLEN=bank\n");
  const QuoteSource& b = *qs.Find("bank");
  EXPECT_EQ(b.format, SourceFormat::kCsv);
  EXPECT_EQ(b.trenner, ";");
  EXPECT_EQ(b.dezimal, ',');
  EXPECT_EQ(b.tausender, ".");
  // The value is split at the blank, so one LEERWERTE line gives two entries.
  EXPECT_EQ(b.leerwerte, (std::vector<std::string>{"-", "n/a"}));
  EXPECT_EQ(qs.rules[0].match, "WAEHRUNG=USD");
  // One assignment line fills two places: bank=SAPX sets the symbol for that source, QUELLEN=bank
  // the list of sources.
  EXPECT_EQ(qs.zuordnung["716460.F"].symbols["bank"], "SAPX");
  EXPECT_EQ(qs.zuordnung["716460.F"].sources, std::vector<std::string>{"bank"});
}

TEST(QuoteSources, LinesItCannotTakeNameFileAndLine) {
  // Four valid lines, so a line appended to them is number 5, and one below an appended section
  // header number 6. A source lacking a field is reported at its own header instead: source b
  // gives Zeile 1.
  const std::string ok = "[QUELLE a]\nURL http://x\nKURS /k\nZEIT /z\n";
  struct Case {
    std::string text, error;
  } cases[] = {
      {"KURS /k\n", "Kursquellen.Cfg Zeile 1: Angabe vor dem ersten Abschnitt: KURS"},
      {ok + "KURSS /k\n", "Kursquellen.Cfg Zeile 5: unbekannte Angabe KURSS"},
      {ok + "FORMAT yaml\n",
       "Kursquellen.Cfg Zeile 5: FORMAT yaml unbekannt (json, csv, xml, html oder klassisch)"},
      {ok + "ABSTAND -3\n", "Kursquellen.Cfg Zeile 5: ABSTAND erwartet Sekunden (0 oder mehr)"},
      {ok + "ZEITFORMAT morgen\n",
       "Kursquellen.Cfg Zeile 5: ZEITFORMAT morgen unbekannt (unix, unix-ms, iso, yyyy-mm-dd, dd.mm.yyyy "
       "oder mm/dd/yyyy)"},
      {ok + "ZONE Mars/Olympus\n",
       "Kursquellen.Cfg Zeile 5: ZONE Mars/Olympus unbekannt (z.B. Europe/Berlin)"},
      {ok + "ZONE ../../etc/passwd\n",
       "Kursquellen.Cfg Zeile 5: ZONE ../../etc/passwd unbekannt (z.B. Europe/Berlin)"},
      {"[QUELLE j]\nURL http://x\nKURS chart/price\nZEIT /z\n",
       "Kursquellen.Cfg Zeile 3: KURS ist kein JSON Pointer (beginnt mit /): chart/price"},
      {ok + "UHRZEIT 25:00\n", "Kursquellen.Cfg Zeile 5: UHRZEIT erwartet hh:mm"},
      {ok + "[QUELLE a]\n", "Kursquellen.Cfg Zeile 5: Quelle a doppelt"},
      {"[QUELLE b]\nURL http://x\n\n[REGELN]\n", "Kursquellen.Cfg Zeile 1: Quelle b ohne KURS oder ZEIT"},
      {ok + "[REGELN]\n* a c\n", "Kursquellen.Cfg Zeile 6: unbekannte Quelle c"},
      {ok + "[REGELN]\nBOERSE= a\n",
       "Kursquellen.Cfg Zeile 6: Regel BOERSE= unbekannt (DEVISEN, BOERSE=X, WAEHRUNG=X oder *)"},
      {ok + "[BOERSEN]\nDE a\n", "Kursquellen.Cfg Zeile 6: erwartet Quelle=Wert, nicht a"},
      {ok + "[KURSE]\n", "Kursquellen.Cfg Zeile 5: unbekannter Abschnitt [KURSE]"},
  };
  for (const auto& c : cases) {
    QuoteSources qs;
    // With one source there beforehand, a size of 1 after the failure shows that the old content
    // stays and that the valid source a, read before the bad line, is not added.
    qs.sources.push_back(QuoteSource{});
    std::string err;
    EXPECT_FALSE(ParseQuoteSources(c.text, "Kursquellen.Cfg", &qs, &err)) << c.text;
    EXPECT_EQ(err, c.error) << c.text;
    EXPECT_EQ(qs.sources.size(), 1u) << "nothing half-parsed is kept";
  }
}

TEST(QuoteSources, Cp850FileIsReadAsUtf8) {
  // 0x94 is the o umlaut in code page 850 and cannot begin a UTF-8 character; it must come out as
  // the bytes C3 B6.
  QuoteSources qs = Parsed("[QUELLE a]\nURL http://x/B\x94rse\nKURS /k\nZEIT /z\n");
  EXPECT_EQ(qs.Find("a")->url, "http://x/B\xC3\xB6rse");
}

}  // namespace
}  // namespace zintra

namespace zintra {
namespace {

TEST(LoadQuoteSources, OwnFileAloneElseTheBuiltIns) {
  // The process id keeps test programs running at the same time in separate folders.
  const std::string dir = std::string(ZINTRA_BINARY_DIR) + "/load_sources_" + std::to_string(getpid()) + "/";
  std::filesystem::create_directories(dir);
  QuoteSources qs;
  std::string err;
  ASSERT_TRUE(LoadQuoteSources(dir, &qs, &err)) << err;
  EXPECT_NE(qs.Find("yahoo"), nullptr);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // load reads it.
  std::ofstream(dir + "Kursquellen.Cfg") << "[QUELLE bank]\nURL http://x\nKURS /k\nZEIT /z\n";
  ASSERT_TRUE(LoadQuoteSources(dir, &qs, &err)) << err;
  // qs still held the built-ins from the first load; a single source now means that loading
  // replaces the content and does not add to it.
  EXPECT_EQ(qs.sources.size(), 1u);
  EXPECT_EQ(qs.Find("yahoo"), nullptr);
  std::ofstream(dir + "Kursquellen.Cfg") << "[QUELLE bank]\nURL http://x\nKURS /k\n";
  // A faulty own file makes the load fail; the built-ins do not step in for it.
  EXPECT_FALSE(LoadQuoteSources(dir, &qs, &err));
  EXPECT_EQ(err, "Kursquellen.Cfg Zeile 1: Quelle bank ohne KURS oder ZEIT");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zintra
