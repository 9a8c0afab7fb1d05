/*
 * Goes through the holdings one after the other and compares the time of each quote with the
 * newest one stored for that holding. A newer quote replaces the rows of its own calendar day, so
 * the rows of earlier days remain as history. InsertKurs builds the row both for a first quote and
 * for a replacement.
 */
#include "storage/store_quotes.h"

#include <cmath>

#include "base/dates.h"
#include "portfolio/model.h"
#include "storage/database.h"

namespace zintra {

namespace {

// Stored times have whole seconds; compare at that resolution.
long long Seconds(double dt) { return std::llround(dt * 86400.0); }

}  // namespace

void InsertKurs(Database& db, const TAktie& a) {
  db.ExecSql("insert into kurs values (0," + SqlInt(a.AktieID) + "," + SqlReal(a.TagHoch) +
                 "," + SqlReal(a.TagTief) + "," + SqlDateTime(a.AktKursZeit) + "," +
                 SqlReal(a.AktKurs) + "," + SqlInt(a.HandelsVolumen) + "," + SqlReal(a.Vortag) +
                 "," + SqlReal(a.Faktor) + ")");
}

void StoreKurse(Database& db, const Portfolio& pf) {
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    const TAktie& a = pf.Aktien[i];
    const std::string id = SqlInt(a.AktieID);
    db.ExecSql("delete from kurs where aktkurszeit > now();");
    db.ExecSql("select * from kurs where aktieid = " + id + " order by aktkurszeit desc limit 1");
    db.FetchResult();
    // No row means that the holding has no quote yet, so there is no day to clear before the
    // insert.
    if (db.RowCount() != 1) {
      InsertKurs(db, a);
      continue;
    }
    double stored = db.FieldDateTime("AktKursZeit");
    // Equal seconds count as already stored, so importing the same quotes twice adds no row the
    // second time.
    if (Seconds(stored) >= Seconds(a.AktKursZeit)) continue;
    // The day's old quote and the new one change together or not at all.
    InTransaction(db, [&] {
      db.ExecSql("delete from kurs where aktieid= " + id + " and " +
                 DayRangeSql("AktKursZeit", a.AktKursZeit));
      InsertKurs(db, a);
    });
  }
}

}  // namespace zintra
