// Actions measured by calling the program's functions directly: the start
// of the whole program up to its main screen, and the operations that are no
// key of their own (or whose key first opens another window).
#pragma once
#include <functional>
#include <vector>

#include "bench/fixture.h"
#include "bench/timing.h"
#include "bench/watchdog.h"

namespace zintra::bench {

// Whether the start finds a quote file for all 500 holdings.
enum class QuoteFile { Present, None };

// RunMyZintra on the terminal back end, from the call to the main screen's
// first wait for a key; then the program ends.
Samples RunStart(const BenchDb& db, Watchdog& dog, double budgetMs, int runs, QuoteFile file);

// `runs` times on a headless console with the start state: prepare (not
// timed), then action, within the budget (a cut run ends the series).
Samples RunDirect(const BenchDb& db, const App& start, Watchdog& dog, double budgetMs, int runs,
                  const std::function<void(App&)>& prepare, const std::function<void(App&)>& action);

struct DirectAction {
  const char* name;
  std::function<void(App&)> prepare;  // after the start state is restored
  std::function<void(App&)> action;
  bool socketOnly = false;            // 500 statements: not worth a network run
};

// The monthly overview, WriteWGetCmd as at the end and after a purchase,
// ReadKurse + StoreKurse of a quote file for all 500 holdings; and the cost
// of 500 single-row statements for comparison.
std::vector<DirectAction> DirectActions(const BenchDb& db);

// Quote file for all 500 holdings read into the table of every holding, as
// before StoreKurse.
void PrepareQuoteImport(const BenchDb& db, App& app);

}  // namespace zintra::bench
