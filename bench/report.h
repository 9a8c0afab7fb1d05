// The benchmark's one table: every action with and without the secondary
// indexes, the terminal output and the peak memory, each against its target.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bench/timing.h"

namespace zintra::bench {

struct ActionRow {
  std::string name;
  Samples with, without;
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
  std::vector<ActionRow> actions;
  std::vector<BytesRow> bytes;
  std::vector<MemoryRow> memory;
  std::vector<std::string> notes;
};

constexpr double kMaxFloorRatio = 3;
constexpr uint64_t kMaxBarMoveBytes = 1024;
constexpr long kMaxPeakKb = 50 * 1024;

void PrintReport(const Report& report);

}  // namespace zintra::bench
