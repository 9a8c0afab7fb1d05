// Building blocks of the set-based quote statements: the condition that
// names a set of holdings, their positions in the holdings table, and the
// one kurs row of each holding that a per-holding "order by COLUMN [desc]
// limit 1" would return, found through a loose index scan and one index
// lookup per holding instead of one statement per holding.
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
// depot whose holdings were added together costs it a single range. With at
// most 500 holdings the list stays below the server's
// in_predicate_conversion_threshold (1000), so it stays a set of index
// ranges and is never turned into a join.
std::string AktieIdCondition(std::vector<int32_t> ids);
// The same for the holdings at positions 1..AktienAnzahl.
std::string AktieIdCondition(const Portfolio& pf);

// The positions of each AktieID in the holdings table.
using PositionsById = std::unordered_map<int32_t, std::vector<int>>;
PositionsById PositionsOf(const Portfolio& pf);

// A select of the rows (Art, AktieID, KursID): for each holding that
// `holdings` (an AktieIdCondition) selects, the kurs row with the greatest
// (greatest = true) or least value of `column` among its rows that satisfy
// `where` (a condition on that column only, or empty). Rows of equal value are decided by KursID in
// the same direction, as the index (AktieID, column, KursID) delivers them: the greatest KursID for
// "desc", the least otherwise. Art is the integer tag. Holdings without such a row give none.
std::string ExtremeRowSelect(int tag, const std::string& holdings, const std::string& column,
                             bool greatest, const std::string& where);

}  // namespace zintra
