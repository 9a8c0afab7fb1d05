#include "storage/extreme_rows.h"

#include "portfolio/database.h"
#include "portfolio/model.h"

namespace zintra {

std::string AktieIdList(const Portfolio& pf) {
  std::string ids;
  for (int i = 1; i <= pf.AktienAnzahl; ++i)
    ids += (i > 1 ? "," : "") + SqlInt(pf.Aktien[i].AktieID);
  return ids;
}

PositionsById PositionsOf(const Portfolio& pf) {
  PositionsById positions;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) positions[pf.Aktien[i].AktieID].push_back(i);
  return positions;
}

std::string ExtremeRowSelect(int tag, const std::string& ids, const std::string& column,
                             bool greatest, const std::string& where) {
  const std::string agg = greatest ? "max" : "min";
  // The inner group by reads one index entry per holding (loose index scan
  // of the IN list's ranges); the join reads the rows that share that value.
  return "select " + SqlInt(tag) + " as Art, k.AktieID, " + agg + "(k.KursID) as KursID from kurs k join (select AktieID, " +
         agg + "(" + column + ") as v from kurs where AktieID in (" + ids + ")" +
         (where.empty() ? "" : " and " + where) + " group by AktieID) m on k.AktieID = m.AktieID and k." +
         column + " = m.v group by k.AktieID";
}

}  // namespace zintra
