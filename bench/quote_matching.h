// What matching a quote file's lines to the holdings costs: a file of
// 10,000 lines, one for each holding of the database, read into the table of
// every holding, against the reading alone: 10,000 lines of one holding's
// key read into a table of that holding, each line evaluated all the same.
#pragma once
#include "bench/fixture.h"
#include "bench/timing.h"

namespace zintra::bench {

struct QuoteMatching {
  Samples matched, alone;
  int lines = 0, holdings = 0;
};

QuoteMatching MeasureQuoteMatching(const BenchDb& db, const App& start, int runs);

}  // namespace zintra::bench
