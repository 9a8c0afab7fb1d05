// The orders of the holdings table: the sort family, the order in force
// (SORTIEREN) and the sort window of the main screen.
#pragma once

namespace zintra {

struct App;
struct MainView;
struct Portfolio;
struct TAktie;

// Gain of a holding in percent of its cost; 0 without a purchase price or cost.
double CalcGewinnProzent(const TAktie& a);

// Each sorts Aktien[lo..hi] in place (callers pass 1 and AktienAnzahl).
void SortWknBoerse(Portfolio& pf, int lo, int hi);
void SortSymbol(Portfolio& pf, int lo, int hi);
void SortKaufDatum(Portfolio& pf, int lo, int hi);
void SortWaehrung(Portfolio& pf, int lo, int hi);
void SortVortag(Portfolio& pf, int lo, int hi);
void SortGewinn(Portfolio& pf, int lo, int hi);

// Applies SORTIEREN (1 WKN, 2 purchase date, 3 change, 4 gain) to the whole table.
void SortAktien(App& app);

// The sort window (key S); redraws the list unless left with Esc.
void SortMenu(App& app, MainView& view);

}  // namespace zintra
