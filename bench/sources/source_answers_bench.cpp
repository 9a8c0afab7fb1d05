// The plan of 500 holdings' requests, and 500 answers read and checked:
// together within 100 ms. Run by hand: zintra_sources_bench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/dates.h"
#include "portfolio/model.h"
#include "quotes/quote_sources.h"
#include "quotes/source_answers.h"
#include "quotes/source_requests.h"

namespace {

using namespace zintra;
using Clock = std::chrono::steady_clock;

constexpr int kHoldings = 500;
constexpr double kBudgetMs = 100;

// The portal's 2024 answer for holding i, priced apart from the others.
std::string Answer(int i) {
  // The price depends on i, so that answers differ: holding 7 gets 107.25 with a high of 108, a
  // low of 106 and a previous close of 107.
  return "{\"chart\":{\"result\":[{\"meta\":{\"currency\":\"EUR\",\"symbol\":\"S" + std::to_string(i) +
         ".DE\",\"exchangeName\":\"GER\",\"instrumentType\":\"EQUITY\",\"regularMarketTime\":1799080500,"
         "\"gmtoffset\":3600,\"timezone\":\"CET\",\"regularMarketPrice\":" +
         std::to_string(100 + i) + ".25,\"regularMarketDayHigh\":" + std::to_string(101 + i) +
         ",\"regularMarketDayLow\":" + std::to_string(99 + i) +
         ",\"regularMarketVolume\":123456,\"longName\":\"Holding " + std::to_string(i) +
         "\",\"chartPreviousClose\":" + std::to_string(100 + i) +
         ",\"validRanges\":[\"1d\",\"5d\",\"1mo\",\"3mo\",\"6mo\",\"1y\",\"2y\",\"5y\",\"10y\",\"ytd\","
         "\"max\"]},"
         "\"timestamp\":[1799049600],\"indicators\":{\"quote\":[{\"open\":[100],\"close\":[101],"
         "\"high\":[102],\"low\":[99],\"volume\":[123456]}],\"adjclose\":[{\"adjclose\":[101]}]}}],"
         "\"error\":null}}";
}

// Runs one complete round and returns its milliseconds. valid is reset here, so after several
// rounds the caller holds the count of the last one, not a sum.
double Pass(const std::vector<TAktie>& holdings, const std::vector<std::string>& answers, double now,
            int* valid) {
  // The clock starts before the source definitions are parsed, so parsing counts toward the budget
  // along with planning and reading.
  const auto start = Clock::now();
  QuoteSources qs;
  SourceKeys keys;
  std::string err;
  if (!ParseQuoteSources(BuiltInQuoteSources(), "Kursquellen.Cfg.example", &qs, &err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    std::exit(1);
  }
  size_t requests = 0;
  for (const auto& a : holdings) requests += RequestsFor(qs, keys, a, now).size();
  // The holdings are all in EUR, so this USD call adds its requests on top of theirs.
  requests += FactorRequestsFor(qs, keys, "USD", now).size();
  const QuoteSource& yahoo = *qs.Find("yahoo");
  *valid = 0;
  for (int i = 0; i < kHoldings; ++i) {
    QuoteAnswer answer;
    if (ReadAnswer(yahoo, answers[i], 200, holdings[i], now, &answer, &err)) ++*valid;
  }
  // A plan without requests would make the time meaningless, so the program stops instead of
  // reporting it.
  if (requests == 0) std::exit(1);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is no number, and max turns that, like a negative count, into a
  // single run. The default of 11 is odd and so has a true middle value.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  std::vector<TAktie> holdings(kHoldings);
  std::vector<std::string> answers;
  for (int i = 0; i < kHoldings; ++i) {
    holdings[i].WKN = std::to_string(700000 + i);
    holdings[i].Symbol = "S" + std::to_string(i);
    // Indexes divisible by 3 (0, 3, 6) get "F", the others "DE", so the plan has to deal with two
    // exchanges.
    holdings[i].Boerse = i % 3 ? "DE" : "F";
    holdings[i].Waehrung = "EUR";
    answers.push_back(Answer(i));
  }
  // A fixed moment instead of the clock, because the answers carry fixed times too: 1799080500
  // with the offset of 3600 s is 17:35 on this same day. The result then doesn't depend on the day
  // of the run.
  const double now = EncodeDate(2027, 1, 4) + EncodeTime(23, 0, 0);
  std::vector<double> ms;
  int valid = 0;
  for (int r = 0; r < runs; ++r) ms.push_back(Pass(holdings, answers, now, &valid));
  std::sort(ms.begin(), ms.end());
  // After sorting, 11 runs give index 5, the middle; an even count takes the upper of the two
  // middle values, index 2 for 4 runs.
  const double median = ms[ms.size() / 2];
  std::printf(
      "plan and %d answers read and checked: median %.1f ms of %d runs (%d valid), budget %.0f ms: %s\n",
      kHoldings, median, runs, valid, kBudgetMs, median < kBudgetMs ? "ok" : "OVER");
  // Speed alone isn't enough: one answer rejected in the last round also makes the exit code 1.
  return median < kBudgetMs && valid == kHoldings ? 0 : 1;
}
