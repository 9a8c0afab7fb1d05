// Loading the holdings table from the database.
#pragma once

namespace zintra {

struct App;
class Database;
struct TAktie;

// n = 1..9: that depot with the quotes of ShownDay, highs, lows and MinDate;
// n = 0: the holdings of every depot without quote data.
void LoadAktien(App& app, int n);

// The holding in the current row of a select of aktie (all columns).
void FillHolding(const Database& db, TAktie& a);

}  // namespace zintra
