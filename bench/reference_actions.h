// The statements that changed, measured side by side on the same
// connection: the set-based ones of the program and the per-holding ones
// they replaced (tests/support/per_holding), without the screen.
#pragma once
#include <functional>
#include <vector>

#include "bench/fixture.h"

namespace zintra::bench {

struct ReferencePair {
  const char* name;
  std::function<void(App&)> prepare;  // after the start state is restored
  std::function<void(App&)> setBased, perHolding;
  bool targeted;  // the set-based form must be at least kMinGain times as fast
};

std::vector<ReferencePair> ReferencePairs(const BenchDb& db);

}  // namespace zintra::bench
