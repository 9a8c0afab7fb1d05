// The holdings table the quote file targets read into: German and US keys,
// a security held twice, an empty key, foreign currencies and funds.
#pragma once
#include <memory>

#include "portfolio/model.h"
#include "portfolio/settings.h"
#include "quotes/quote_readers.h"

namespace zintra::fuzz {

// The settings and the holdings a reader takes: no screen, no database.
struct QuoteHoldings {
  QuoteHoldings();
  TConfig cfg;
  std::unique_ptr<Portfolio> table;  // large: on the heap
  Portfolio& pf() { return *table; }
  SilentQuoteRead quiet;
};

// The moment of reading, fixed so that a failing input fails again.
constexpr double kReadingTime = 37610.75;  // 20.12.2002 18:00

// Every holding still there once, its texts within their fields, and every
// quote figure one that the statements and the screen can take.
void CheckHoldings(const Portfolio& pf);

}  // namespace zintra::fuzz
