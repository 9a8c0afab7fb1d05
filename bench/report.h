// The benchmark's tables: every action locally, without the secondary
// indexes and across a network of 1 and 5 ms round trip time, for each
// portfolio shape; the set-based statements against the per-holding ones;
// the statements per action as the holdings grow; terminal output and peak
// memory; each against its target.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bench/timing.h"

namespace zintra::bench {

struct ActionRow {
  std::string name;
  Samples local, noIndex, rtt1, rtt5;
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
};

struct Report {
  std::vector<std::string> heading;
  std::vector<ShapeTable> shapes;  // the first two: the small and the large depot
  std::vector<ReferenceTable> references;
  std::vector<BytesRow> bytes;
  std::vector<MemoryRow> memory;
  std::vector<std::string> notes;
};

constexpr double kMinGain = 8;
constexpr uint64_t kMaxBarMoveBytes = 1024;
constexpr long kMaxPeakKb = 50 * 1024;

// Prints the report; returns the number of targets missed.
int PrintReport(const Report& report);

}  // namespace zintra::bench
