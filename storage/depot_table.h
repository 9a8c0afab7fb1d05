// The depot table: the nine depots' names, and the removal of a depot's
// holdings with their quotes.
#pragma once

namespace zintra {

class Database;
struct Portfolio;

// Fills Depots from table depot; an empty table gets the default depot.
void LoadDepots(Database& db, Portfolio& pf);
// Rewrites table depot from Depots in one transaction.
void SaveDepots(Database& db, const Portfolio& pf);
// Loads depot n into the table, then removes its holdings and their quotes
// in one transaction.
void DeleteDepotHoldings(Database& db, Portfolio& pf, int n);

}  // namespace zintra
