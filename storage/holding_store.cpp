/*
 * Builds and runs the statements that change a single holding, and removes a holding from the
 * table in memory. Both update forms share UpdateSql, which differs just in the columns its
 * predicate picks. Inserts and sales run through InTransactionOnce, while updates, deletes and
 * moves are single statements.
 */
#include "storage/holding_store.h"

#include <optional>

#include "portfolio/aktie_columns.h"
#include "storage/database.h"

namespace zintra {

namespace {

// "update aktie set C = v,... where aktieid=id" of the columns wanted(k) picks.
template <typename Wanted>
std::string UpdateSql(const TAktie& a, int depot, Wanted wanted) {
  // Stays empty when no column is picked, and then the result is an empty string instead of an
  // update without assignments.
  std::string set;
  const auto columns = AktieColumnValues(a, depot);
  for (size_t k = 0; k < columns.size(); ++k)
    if (wanted(k, columns[k].second))
      set += (set.empty() ? "" : ",") + std::string(columns[k].first) + " = " + columns[k].second;
  return set.empty() ? "" : "update aktie set " + set + " where aktieid=" + SqlInt(a.AktieID);
}

}  // namespace

std::string AktieUpdateSql(const TAktie& a, int depot) {
  return UpdateSql(a, depot, [](size_t, const std::string&) { return true; });
}

std::optional<std::string> AktieChangeSql(const TAktie& before, const TAktie& after, int depot) {
  // Rendered with the old DepotID, so a changed depot counts as a difference. Values are compared
  // as SQL text by index, which needs both lists in the same column order.
  const auto old = AktieColumnValues(before, before.DepotID);
  std::string sql =
      UpdateSql(after, depot, [&](size_t k, const std::string& value) { return value != old[k].second; });
  if (sql.empty()) return std::nullopt;
  return sql;
}

int InsertAktieRow(Database& db, const TAktie& a, int depot) {
  long long id = 0;
  InTransactionOnce(db, [&] {
    db.ExecSql(AktieInsertSql(a, depot));
    // Read inside the transaction, directly after the insert whose key it reports.
    id = db.InsertId();
  });
  return static_cast<int>(id);
}

void UpdateAktieRow(Database& db, const TAktie& a, int depot) { db.ExecSql(AktieUpdateSql(a, depot)); }

void UpdateAktieColumns(Database& db, const TAktie& before, const TAktie& after, int depot) {
  if (const auto sql = AktieChangeSql(before, after, depot)) db.ExecSql(*sql);
}

void StoreSale(Database& db, TAktie& a, double count, double proceeds, double date) {
  const std::string id = SqlInt(a.AktieID);
  InTransactionOnce(db, [&] {
    // The name as stored: the loaded one may have lost characters outside CP850.
    db.ExecSql("insert into verkauft select 0, Name, " + SqlReal(count) + ", " + SqlReal(proceeds) + ", " +
               SqlDate(date) + " from aktie where aktieid=" + id);
    // Lowered from the stored count, so that a change another client made stays;
    // the assignments run left to right, Beobachten sees the new count.
    db.ExecSql("update aktie set Stueck = Stueck - " + SqlReal(count) +
               ", Beobachten = if(Stueck = 0, 1, Beobachten) where aktieid=" + id);
  });
  // Reached only once the transaction has returned; if it throws, the count in memory stays
  // unchanged.
  a.Stueck -= count;
}

void DeleteAktieRow(Database& db, const TAktie& a) {
  db.ExecSql("delete from aktie where aktieid = " + SqlInt(a.AktieID));
}

void MoveAktieRow(Database& db, TAktie& a, int depot) {
  a.DepotID = depot;
  db.ExecSql("update aktie set depotid = " + SqlInt(depot) + " where aktieid = " +
                 SqlInt(a.AktieID));
}

// Positions are 1-based and others are ignored. Removing 2 of 4 moves 3 and 4 down to 2 and 3,
// then resets slot 4 so no stale holding stays behind the shortened count.
void RemoveAktie(Portfolio& pf, int i) {
  if (i < 1 || i > pf.AktienAnzahl) return;
  for (int k = i; k < pf.AktienAnzahl; ++k) pf.Aktien[k] = std::move(pf.Aktien[k + 1]);
  pf.Aktien[pf.AktienAnzahl] = TAktie{};
  --pf.AktienAnzahl;
}

}  // namespace zintra
