// What matching a quote file's lines to the holdings costs: a file of
// 10,000 lines, one for each holding of the database, read into the table of
// every holding (each line matched and evaluated) against the same file read
// with no holding to match (the reading alone).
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
