/*
 * Turns a set of holding keys into an SQL condition and maps each key back to its table positions.
 * The portfolio overload gathers the keys and hands them to the vector one, which sorts and
 * dedupes so that runs show up. The position map keeps repeats, in ascending order.
 */
#include "storage/extreme_rows.h"

#include <algorithm>

#include "storage/database.h"
#include "portfolio/model.h"

namespace zintra {

std::string AktieIdCondition(std::vector<int32_t> ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<std::string> ranges;
  std::string singles;
  for (size_t i = 0; i < ids.size();) {
    size_t j = i;
    while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1) ++j;
    // Keys 1,2,3,7,8 give "(AktieID between 1 and 3 or AktieID in (7,8))"; a pair stays in the
    // list.
    if (j - i >= 2) {
      ranges.push_back("AktieID between " + SqlInt(ids[i]) + " and " + SqlInt(ids[j]));
    } else {
      for (size_t k = i; k <= j; ++k) singles += (singles.empty() ? "" : ",") + SqlInt(ids[k]);
    }
    i = j + 1;
  }
  if (!singles.empty()) ranges.push_back("AktieID in (" + singles + ")");
  // No keys must match no row, and an empty IN list is invalid SQL.
  if (ranges.empty()) return "false";
  std::string condition;
  for (const std::string& r : ranges) condition += (condition.empty() ? "" : " or ") + r;
  return ranges.size() == 1 ? condition : "(" + condition + ")";
}

std::string AktieIdCondition(const Portfolio& pf) {
  std::vector<int32_t> ids;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) ids.push_back(pf.Aktien[i].AktieID);
  return AktieIdCondition(std::move(ids));
}

PositionsById PositionsOf(const Portfolio& pf) {
  PositionsById positions;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) positions[pf.Aktien[i].AktieID].push_back(i);
  return positions;
}

}  // namespace zintra
