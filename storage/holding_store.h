// The statements that write one holding: its aktie row, a sale, a removal,
// a move. Used by the holding forms and the holding operations.
#pragma once
#include <optional>
#include <string>

#include "portfolio/model.h"

namespace zintra {

class Database;

// "update aktie set DepotID = depot,... where aktieid=id": every column.
std::string AktieUpdateSql(const TAktie& a, int depot);
// "update aktie set C = v,... where aktieid=id" of the columns whose value
// differs between before (in its DepotID) and after (in depot); none when
// nothing differs.
std::optional<std::string> AktieChangeSql(const TAktie& before, const TAktie& after, int depot);

// Inserts the holding's values as a new row of depot, applied once; returns
// the new AktieID.
int InsertAktieRow(Database& db, const TAktie& a, int depot);
void UpdateAktieRow(Database& db, const TAktie& a, int depot);
// Writes the columns the user changed (before: the holding as loaded), so
// that what other clients changed meanwhile, and texts that CP850 cannot
// hold, stay as stored.
void UpdateAktieColumns(Database& db, const TAktie& before, const TAktie& after, int depot);

// Journals the sale (with the name as stored) and lowers the stored Stueck
// by count, in one transaction applied once; a sale that leaves nothing
// marks the row watched. A row that is gone sells nothing. Afterwards
// a.Stueck is lowered too (a.Beobachten is left to the next load).
void StoreSale(Database& db, TAktie& a, double count, double proceeds, double date);

void DeleteAktieRow(Database& db, const TAktie& a);
void MoveAktieRow(Database& db, TAktie& a, int depot);

// Removes position i from Aktien; the holdings behind it move up.
void RemoveAktie(Portfolio& pf, int i);

}  // namespace zintra
