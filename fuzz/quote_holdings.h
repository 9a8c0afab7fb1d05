// The holdings table the quote file targets read into: German and US keys,
// a security held twice, an empty key, foreign currencies and funds.
#pragma once
#include <memory>

#include "console/headless.h"
#include "console/screen.h"
#include "app/app.h"

namespace zintra::fuzz {

// A run-wide state on a headless console, holdings filled, no database.
struct QuoteApp {
  QuoteApp();
  Console con;
  std::unique_ptr<App> app;  // large: on the heap
};

// The moment of reading, fixed so that a failing input fails again.
constexpr double kReadingTime = 37610.75;  // 20.12.2002 18:00

// Every holding still there once, its texts within their fields, and every
// quote figure one that the statements and the screen can take.
void CheckHoldings(const Portfolio& pf);

}  // namespace zintra::fuzz
