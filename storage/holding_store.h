// The statements that write one holding: its aktie row, a sale, a removal,
// a move. Used by the holding forms and the holding operations.
#pragma once
#include <string>

#include "portfolio/model.h"

namespace zintra {

class Database;

// "update aktie set DepotID = depot,... where aktieid=id".
std::string AktieUpdateSql(const TAktie& a, int depot);

// Inserts the holding's values as a new row of depot; returns the new AktieID.
int InsertAktieRow(Database& db, const TAktie& a, int depot);
void UpdateAktieRow(Database& db, const TAktie& a, int depot);

// Journals the sale and lowers the holding's Stueck, in one transaction; a
// sale of everything marks the row watched. Afterwards a.Stueck is lowered
// too (a.Beobachten is left to the next load).
void StoreSale(Database& db, TAktie& a, double count, double proceeds, double date);

void DeleteAktieRow(Database& db, const TAktie& a);
void MoveAktieRow(Database& db, TAktie& a, int depot);

// Removes position i from Aktien; the holdings behind it move up.
void RemoveAktie(Portfolio& pf, int i);

}  // namespace zintra
