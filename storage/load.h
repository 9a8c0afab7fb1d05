// Loading the holdings table from the database.
#pragma once
#include <memory>
#include <string>

namespace zintra {

class Database;
struct Portfolio;
struct TAktie;

// Depot 1..9 with the quotes of ShownDay, highs, lows and MinDate; it
// becomes CurrentDepot.
void LoadAktien(Database& db, Portfolio& pf, int depot);
// The holdings of every depot, every one of them, without quote data
// (CurrentDepot 0).
void LoadAllDepots(Database& db, Portfolio& pf);
// A table of its own with every depot's holdings, for the jobs over all
// depots (download and chart files, links, quote import), so the shown
// table is never scratch space. Depot names and ShownDay come from shown.
std::unique_ptr<Portfolio> AllDepots(Database& db, const Portfolio& shown);

// The holding in the current row of a select of aktie (all columns).
void FillHolding(const Database& db, TAktie& a);
// The quote of the current row of a select of kurs into the holding (its
// columns named with prefix before them); the quote's factor replaces the
// holding's.
void FillDayQuote(const Database& db, TAktie& a, const std::string& prefix = "");

}  // namespace zintra
