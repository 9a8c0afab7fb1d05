/*
 * Turns one holding into statements on aktie, addressed by its AktieID, and journals sales in
 * verkauft. Most functions only write the database; StoreSale and MoveAktieRow also adjust the
 * holding passed in, and RemoveAktie changes only the table in memory.
 */
#include "storage/holding_store.h"

#include "portfolio/aktie_columns.h"
#include "storage/database.h"

namespace zintra {

std::string AktieUpdateSql(const TAktie& a, int depot) {
  std::string sql = "update aktie set ";
  const char* separator = "";
  for (const auto& [name, value] : AktieColumnValues(a, depot)) {
    sql += separator + std::string(name) + " = " + value;
    separator = ",";
  }
  return sql + " where aktieid=" + SqlInt(a.AktieID);
}

// The holding passed in keeps its old AktieID; the caller has to store the returned one.
int InsertAktieRow(Database& db, const TAktie& a, int depot) {
  db.ExecSql(AktieInsertSql(a, depot));
  return static_cast<int>(db.InsertId());
}

void UpdateAktieRow(Database& db, const TAktie& a, int depot) {
  db.ExecSql(AktieUpdateSql(a, depot));
}

void StoreSale(Database& db, TAktie& a, double count, double proceeds, double date) {
  // Computed once, outside the transaction: its body may run again after a lost connection and
  // must not subtract the count twice.
  const double left = a.Stueck - count;
  InTransaction(db, [&] {
    db.ExecSql("insert into verkauft values(0," + SqlQuote(a.Name) + "," + SqlReal(count) +
                   "," + SqlReal(proceeds) + "," + SqlDate(date) + ")");
    // Selling 4 of 10 writes Stueck = 6 and leaves Beobachten alone; selling 10 of 10 writes 0 and
    // sets it to 1.
    db.ExecSql("update aktie set Stueck = " + SqlReal(left) +
                   (left == 0 ? ",Beobachten = 1" : "") + " where aktieid=" +
                   SqlInt(a.AktieID));
  });
  // Reached only after the commit, so a failed sale leaves the holding in memory unchanged.
  a.Stueck = left;
}

void DeleteAktieRow(Database& db, const TAktie& a) {
  db.ExecSql("delete from aktie where aktieid = " + SqlInt(a.AktieID));
}

void MoveAktieRow(Database& db, TAktie& a, int depot) {
  a.DepotID = depot;
  db.ExecSql("update aktie set depotid = " + SqlInt(depot) + " where aktieid = " +
                 SqlInt(a.AktieID));
}

// Removing position 2 of 4 moves 3 to 2 and 4 to 3, then resets slot 4 and lowers the count to 3.
// A position out of range changes nothing.
void RemoveAktie(Portfolio& pf, int i) {
  if (i < 1 || i > pf.AktienAnzahl) return;
  for (int k = i; k < pf.AktienAnzahl; ++k) pf.Aktien[k] = std::move(pf.Aktien[k + 1]);
  pf.Aktien[pf.AktienAnzahl] = TAktie{};
  --pf.AktienAnzahl;
}

}  // namespace zintra
