// Share split arithmetic.
#pragma once

namespace zintra {

struct TAktie;

// Split factor of "a zu b" (a new shares per b existing ones): a / b + 1.
// False for a ratio that cannot be applied (a 0 in either number, or a factor
// that is not positive).
bool SplitFactor(long long a, long long b, double& factor);
// Applies a split factor to the holding in memory.
void ApplySplit(TAktie& a, double factor);

}  // namespace zintra
