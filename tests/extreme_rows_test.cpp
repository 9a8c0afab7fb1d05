#include <gtest/gtest.h>

#include "storage/extreme_rows.h"

namespace zintra {
namespace {

// Runs of three or more consecutive keys become ranges, the rest a list.
TEST(AktieIdCondition, RunsBecomeRangesTheRestAList) {
  const struct {
    std::vector<int32_t> ids;
    const char* condition;
  } cases[] = {
      {{}, "false"},
      {{7}, "AktieID in (7)"},
      {{4, 5}, "AktieID in (4,5)"},
      {{3, 1, 2}, "AktieID between 1 and 3"},
      {{1, 2, 3, 3, 5, 7, 8, 9, 10, 12},
       "(AktieID between 1 and 3 or AktieID between 7 and 10 or AktieID in (5,12))"},
  };
  for (const auto& c : cases) EXPECT_EQ(AktieIdCondition(c.ids), c.condition);
}

}  // namespace
}  // namespace zintra
