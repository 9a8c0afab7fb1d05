/*
 * Turns a split ratio into a factor and rescales a holding by it: prices and dividend are divided,
 * the share count is multiplied.
 */
#include "portfolio/split.h"

#include <cmath>

#include "portfolio/model.h"

namespace zintra {

bool SplitFactor(long long a, long long b, double& factor) {
  if (a == 0 || b == 0) return false;
  // 1 to 2 gives 1.5, so 10 shares bought at 30 become 15 at 20.
  factor = static_cast<double>(a) / static_cast<double>(b) + 1;
  return factor > 0;
}

void ApplySplit(TAktie& a, double factor) {
  a.KaufKurs /= factor;
  a.Stueck = std::round(a.Stueck * factor);  // halves away from zero
  a.HoechstKurs /= factor;
  a.TiefstKurs /= factor;
  a.Dividende /= factor;
}

}  // namespace zintra
