/*
 * Supplies a test with the built-in source list turned to plain http, and with the recorded answer
 * for each request target.
 */
#include "support/history_sources.h"

#include "base/text.h"
#include "quotes/quote_sources.h"
#include "support/history_fixture.h"

namespace zintra::test {

std::string StandInQuoteSources() {
  std::string text(BuiltInQuoteSources());
  ReplaceAll(text, "https://", "http://");
  return text;
}

HttpAnswer RecordedHistory(const std::string& target) {
  const auto has = [&](const char* part) { return target.find(part) != std::string::npos; };
  if (has("/v8/finance/chart/SAP.DE?")) return {200, HistoryFixture("chart_sap_de.json")};
  if (has("/v8/finance/chart/AAPL?")) return {200, HistoryFixture("chart_aapl.json")};
  // Must follow the two symbols above, whose targets contain this path too; other symbols get the
  // recorded not-found answer.
  if (has("/v8/finance/chart/")) return {404, HistoryFixture("chart_not_found.json")};
  if (has("/service/data/EXR/D.USD.EUR.SP00.A?")) return {200, HistoryFixture("ecb_usd.csv")};
  return {404, "No results found.\n"};
}

}  // namespace zintra::test
