// The backfill of 500 holdings x 10 years of daily bars from local answer
// files through the store, against the same rows sent one per statement.
#pragma once
#include <string>

namespace zintra::bench {

class DelayProxy;

// Copies the holdings of database `source` into a scratch database with an
// empty quote table, writes one chart answer per holding below root, and
// prints the rows: time on the local socket and at 5 ms round trip time
// (through proxy; none without), statements per holding, peak memory.
// Returns the number of targets missed.
int PrintBackfillCost(const std::string& root, const std::string& source, DelayProxy* proxy);

}  // namespace zintra::bench
