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
    if (j - i >= 2) {
      ranges.push_back("AktieID between " + SqlInt(ids[i]) + " and " + SqlInt(ids[j]));
    } else {
      for (size_t k = i; k <= j; ++k) singles += (singles.empty() ? "" : ",") + SqlInt(ids[k]);
    }
    i = j + 1;
  }
  if (!singles.empty()) ranges.push_back("AktieID in (" + singles + ")");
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

std::string ExtremeRowSelect(int tag, const std::string& holdings, const std::string& column,
                             bool greatest, const std::string& where) {
  // The group by reads one index entry per holding (a loose index scan of
  // the holdings' ranges); the subquery then reads the first entry of the
  // (AktieID, column) index for that value in KursID order: one lookup,
  // however many rows share the value.
  return "select " + SqlInt(tag) +
         " as Art, m.AktieID, (select k.KursID from kurs k where k.AktieID = " +
         "m.AktieID and k." + column + " = m.v order by k.KursID" + (greatest ? " desc" : "") +
         " limit 1) as KursID from (select AktieID, " + (greatest ? "max" : "min") + "(" + column +
         ") as v from kurs where " + holdings + (where.empty() ? "" : " and " + where) +
         " group by AktieID) m";
}

}  // namespace zintra
