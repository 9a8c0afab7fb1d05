// Building blocks of the set-based quote statements: the condition that
// names a set of holdings, and their positions in the holdings table.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zintra {

struct Portfolio;

// A condition that selects exactly the given AktieIDs: runs of consecutive
// keys as ranges ("AktieID between 1 and 500"), the rest as an IN list. Each
// range and each listed key costs the server's range optimizer alike, so a
// depot whose holdings were added together costs it a single range. With the
// session's in_predicate_conversion_threshold of 0 a list of any length
// stays a set of index ranges and is never turned into a join.
std::string AktieIdCondition(std::vector<int32_t> ids);
// The same for the holdings at positions 1..AktienAnzahl.
std::string AktieIdCondition(const Portfolio& pf);

// The positions of each AktieID in the holdings table.
using PositionsById = std::unordered_map<int32_t, std::vector<int>>;
PositionsById PositionsOf(const Portfolio& pf);

}  // namespace zintra
