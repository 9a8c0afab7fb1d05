#include "storage/quote_import.h"

#include <cmath>
#include <unordered_map>

#include "console/helpers.h"
#include "portfolio/database.h"
#include "portfolio/model.h"
#include "storage/extreme_rows.h"

namespace zintra {

namespace {

// Stored times have whole seconds; compare at that resolution.
long long Seconds(double dt) { return std::llround(dt * 86400.0); }

// The newest stored quote time of each holding, in seconds.
std::unordered_map<int32_t, long long> NewestStored(Database& db, const Portfolio& pf) {
  db.ExecSql("select AktieID, max(AktKursZeit) as Neueste from kurs where AktieID in (" +
             AktieIdList(pf) + ") group by AktieID");
  db.FetchResult();
  std::unordered_map<int32_t, long long> newest;
  for (; !db.AtEnd(); db.NextRow())
    newest[static_cast<int32_t>(db.FieldInt("AktieID"))] = Seconds(db.FieldDateTime("Neueste"));
  return newest;
}

}  // namespace

std::string KursRowValues(const TAktie& a) {
  return "(0," + SqlInt(a.AktieID) + "," + SqlReal(a.TagHoch) + "," + SqlReal(a.TagTief) + "," +
         SqlDateTime(a.AktKursZeit) + "," + SqlReal(a.AktKurs) + "," + SqlInt(a.HandelsVolumen) +
         "," + SqlReal(a.Vortag) + "," + SqlReal(a.Faktor) + ")";
}

void StoreQuoteImport(Database& db, const Portfolio& pf) {
  if (pf.AktienAnzahl == 0) return;
  InTransaction(db, [&] {
    db.ExecSql("delete from kurs where aktkurszeit > now()");
    const std::unordered_map<int32_t, long long> newest = NewestStored(db, pf);
    std::string dayRows, values;
    for (int i = 1; i <= pf.AktienAnzahl; ++i) {
      const TAktie& a = pf.Aktien[i];
      const auto stored = newest.find(a.AktieID);
      if (stored != newest.end()) {
        if (stored->second >= Seconds(a.AktKursZeit)) continue;
        // The day as a half-open range: the rows LIKE 'yyyy-mm-dd%' finds, through the index.
        const double day = std::floor(a.AktKursZeit);
        dayRows += std::string(dayRows.empty() ? "" : " or ") + "(AktieID = " + SqlInt(a.AktieID) +
                   " and AktKursZeit >= '" + DateIso(day) + "' and AktKursZeit < '" + DateIso(day + 1) + "')";
      }
      values += (values.empty() ? "" : ",") + KursRowValues(a);
    }
    if (values.empty()) return;
    if (!dayRows.empty()) db.ExecSql("delete from kurs where " + dayRows);
    // One statement: the rows get ascending keys in the order of the table.
    db.ExecSql("insert into kurs values " + values);
    // A new quote from the future would be removed again at the next
    // holding's turn; only the last holding's stays.
    db.ExecSql("delete from kurs where aktkurszeit > now() and AktieID <> " +
               SqlInt(pf.Aktien[pf.AktienAnzahl].AktieID));
  });
}

}  // namespace zintra
