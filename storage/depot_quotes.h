// A depot with its quote data in one statement: its holdings, each with the
// latest quote of ShownDay, its highest and lowest stored quote, and
// MinDate. The statement names the depot, not its holdings' keys, so its
// cost does not depend on how the keys lie.
#pragma once
#include <string>

namespace zintra {

class Database;
struct Portfolio;

// Depot n (1..9) into positions 1..AktienAnzahl, in symbol and exchange
// order, every holding of it; their quote fields, HoechstKurs, TiefstKurs
// and times, and MinDate: the earliest stored quote of these holdings,
// today when there is none.
void LoadDepotWithQuotes(Database& db, Portfolio& pf, int n);

// The statement LoadDepotWithQuotes sends for depot n and that day, today
// being `today`.
std::string DepotWithQuotesSql(int n, double shownDay, double today);

}  // namespace zintra
