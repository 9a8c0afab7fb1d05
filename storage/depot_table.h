// The depot table: the nine depots' names, and the removal of a depot's
// holdings with their quotes.
#pragma once

namespace zintra {

class Database;
struct Portfolio;

// Fills Depots from table depot (row k in number order is slot k); an empty
// table gets the default depot.
void LoadDepots(Database& db, Portfolio& pf);
// Writes, in one transaction, the slots whose name changed since they were
// loaded or saved, and a row for each slot that has none; the rows of the
// nine slots carry numbers 1 to 9. Rows that did not change (also rows
// beyond the ninth) stay as they are.
void SaveDepots(Database& db, Portfolio& pf);
// Removes every holding of depot n in the database and their quotes, in one
// transaction.
void DeleteDepotHoldings(Database& db, int n);

}  // namespace zintra
