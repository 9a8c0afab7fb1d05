// Turning the quotes the readers put into the holdings table into rows of
// table kurs: no quote from the future, at most the newest one per holding
// and calendar day.
#pragma once

namespace zintra {

class Database;
struct Portfolio;
struct TAktie;

// Stores the quote fields of holdings 1..AktienAnzahl.
void StoreKurse(Database& db, const Portfolio& pf);
// Inserts the holding's quote fields as a new kurs row.
void InsertKurs(Database& db, const TAktie& a);

}  // namespace zintra
