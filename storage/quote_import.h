// Storing the quotes the readers put into the holdings table, in one
// transaction and a constant number of statements: no quote from the
// future, at most the newest quote per holding and calendar day.
#pragma once
#include <string>

namespace zintra {

class Database;
struct Portfolio;
struct TAktie;

// "(0,17,44.5,43.1,'2002-12-19 17:35:00',44.2,1520,43.9,1)": the quote
// fields of a holding as the values of one kurs row, every column in order.
std::string KursRowValues(const TAktie& a);

// Stores the quote fields of positions 1..AktienAnzahl (each AktieID once,
// as after loading every depot): a holding without stored quote gets its
// quote (the zero row when none was read); a quote newer than the holding's
// newest stored one replaces the rows of its calendar day; others are not
// stored. Stored quotes after the server's current time are removed, and of
// the new ones only the last holding's survives. Nothing is stored when a
// statement fails.
void StoreKurse(Database& db, const Portfolio& pf);

}  // namespace zintra
