#include "storage/quote_import.h"

#include <cmath>
#include <map>
#include <unordered_map>

#include "base/dates.h"
#include "storage/database.h"
#include "portfolio/model.h"
#include "storage/extreme_rows.h"

namespace zintra {

namespace {

// The newest stored quote time of each holding, in seconds.
std::unordered_map<int32_t, long long> NewestStored(Database& db, const Portfolio& pf) {
  db.ExecSql("select AktieID, max(AktKursZeit) as Neueste from kurs where " + AktieIdCondition(pf) +
             " group by AktieID");
  db.FetchResult();
  std::unordered_map<int32_t, long long> newest;
  for (; !db.AtEnd(); db.NextRow())
    newest[static_cast<int32_t>(db.FieldInt("AktieID"))] = Seconds(db.FieldDateTime("Neueste"));
  return newest;
}

// The rows of each day's holdings; holdings grouped by day keep the
// condition short for the range optimizer (one import has one or two days).
std::string DayRowsCondition(const std::map<double, std::vector<int32_t>>& replacedOn) {
  std::string condition;
  for (const auto& [day, ids] : replacedOn)
    condition += std::string(condition.empty() ? "" : " or ") + "(" + DayRangeSql("AktKursZeit", day) +
                 " and " + AktieIdCondition(ids) + ")";
  return condition;
}

}  // namespace

std::string KursRowValues(const TAktie& a) {
  return "(0," + SqlInt(a.AktieID) + "," + SqlReal(a.TagHoch) + "," + SqlReal(a.TagTief) + "," +
         SqlDateTime(a.AktKursZeit) + "," + SqlReal(a.AktKurs) + "," + SqlInt(a.HandelsVolumen) +
         "," + SqlReal(a.Vortag) + "," + SqlReal(a.Faktor) + ")";
}

void StoreKurse(Database& db, const Portfolio& pf) {
  if (pf.AktienAnzahl == 0) return;
  // The program's clock, not the server's: a test sets the one it reads.
  const std::string now = SqlDateTime(Now());
  InTransaction(db, [&] {
    db.ExecSql("delete from kurs where aktkurszeit > " + now);
    const std::unordered_map<int32_t, long long> newest = NewestStored(db, pf);
    std::map<double, std::vector<int32_t>> replacedOn;  // day -> holdings
    std::string values;
    for (int i = 1; i <= pf.AktienAnzahl; ++i) {
      const TAktie& a = pf.Aktien[i];
      const auto stored = newest.find(a.AktieID);
      if (stored != newest.end()) {
        if (stored->second >= Seconds(a.AktKursZeit)) continue;
        replacedOn[std::floor(a.AktKursZeit)].push_back(a.AktieID);
      }
      values += (values.empty() ? "" : ",") + KursRowValues(a);
    }
    if (values.empty()) return;
    if (!replacedOn.empty()) db.ExecSql("delete from kurs where " + DayRowsCondition(replacedOn));
    // One statement: the rows get ascending keys in the order of the table.
    db.ExecSql("insert into kurs values " + values);
    // A new quote from the future would be removed again at the next
    // holding's turn; only the last holding's stays.
    db.ExecSql("delete from kurs where aktkurszeit > " + now + " and AktieID <> " +
               SqlInt(pf.Aktien[pf.AktienAnzahl].AktieID));
  });
}

}  // namespace zintra
