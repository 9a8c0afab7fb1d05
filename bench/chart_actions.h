// The chart screen opened and closed: the selected holding's whole history
// and the depot's value over five years, one statement each.
#pragma once
#include <vector>

#include "bench/direct_actions.h"

namespace zintra::bench {

std::vector<DirectAction> ChartActions();

}  // namespace zintra::bench
