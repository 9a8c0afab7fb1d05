// The quote data of a loaded depot in one statement: the latest quote of
// ShownDay, the highest and lowest stored quote and MinDate, for every
// holding of the holdings table at once.
#pragma once
#include <string>

namespace zintra {

class Database;
struct Portfolio;

// Fills the quote fields, HoechstKurs, TiefstKurs and their times of
// positions 1..AktienAnzahl (all zero before) and MinDate: the earliest
// stored quote of these holdings, today when there is none.
void LoadDepotQuotes(Database& db, Portfolio& pf);

// The statement LoadDepotQuotes sends; empty for an empty holdings table.
std::string DepotQuotesSql(const Portfolio& pf);

}  // namespace zintra
