// The depot table and a depot's rows, each written with a constant number
// of statements.
#pragma once

namespace zintra {

class Database;
struct Portfolio;

// Rewrites table depot from Depots in one transaction: nine rows, numbers
// 1 to 9 in order, free slots with the empty name.
void SaveDepotTable(Database& db, const Portfolio& pf);

// Removes the holdings of depot n and their quotes, in one statement (all
// or nothing); sales stay.
void DeleteDepotRows(Database& db, int n);

}  // namespace zintra
