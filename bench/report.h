// The benchmark's tables: every action locally, without the secondary
// indexes and across a network of 1, 5 and 20 ms round trip time, for each
// portfolio shape; the set-based statements against the per-holding ones;
// the statements per action as the holdings grow; terminal output and peak
// memory; each against its target.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "bench/timing.h"

namespace zintra::bench {

struct ActionRow {
  std::string name;
  Samples local, noIndex, rtt1, rtt5, rtt20;
  double maxMsAt5 = 0;  // target at 5 ms round trip time; 0: none
};

struct ShapeTable {
  std::string title;
  bool noIndex;  // the columns without the secondary indexes are filled
  std::vector<ActionRow> rows;
};

struct ReferenceRow {
  std::string name;
  Samples setBased, perHolding;
  bool targeted;  // set-based at least kMinGain times as fast
};

struct ReferenceTable {
  std::string title;
  std::vector<ReferenceRow> rows;
};

struct BytesRow {
  std::string name;
  uint64_t bytes;
  bool targeted;  // the bar move: under 1 KB
};

struct MemoryRow {
  std::string name;
  long peakKb;
  bool targeted = true;  // under kMaxPeakKb
};

// The same actions on the same depot of 500 in a database of many more
// holdings: time and terminal bytes must not grow with them; the jobs over
// every depot, which take every holding, must not grow faster than they.
struct GrowthTable {
  const ShapeTable* base = nullptr;
  const ShapeTable* grown = nullptr;
  std::vector<std::pair<std::string, std::pair<uint64_t, uint64_t>>> bytes;  // base, grown
  double holdingsRatio = 1;               // the grown database's holdings against the base's
  std::set<std::string> overAllDepots;    // actions held to their time per holding
};

struct Report {
  std::vector<std::string> heading;
  std::vector<ShapeTable> shapes;  // the first two: the small and the large depot
  std::vector<ReferenceTable> references;
  GrowthTable growth;
  std::vector<BytesRow> bytes;
  std::vector<MemoryRow> memory;
  std::vector<std::string> notes;
};

constexpr double kMinGain = 8;
constexpr double kMaxGrowth = 3;        // time at 10,000 holdings against 500
constexpr double kMaxBytesGrowth = 1.1;  // terminal bytes, the same but for longer names
constexpr uint64_t kMaxBarMoveBytes = 1024;
constexpr long kMaxPeakKb = 50 * 1024;

// Prints the report; returns the number of targets missed.
int PrintReport(const Report& report);

}  // namespace zintra::bench
