// The orders of the holdings table: the sort family and the order in force
// (SORTIEREN).
#pragma once

namespace zintra {

struct Portfolio;
struct TAktie;

// Each sorts Aktien[lo..hi] in place (callers pass 1 and AktienAnzahl).
void SortWknBoerse(Portfolio& pf, int lo, int hi);
void SortSymbol(Portfolio& pf, int lo, int hi);
void SortKaufDatum(Portfolio& pf, int lo, int hi);
void SortWaehrung(Portfolio& pf, int lo, int hi);
void SortVortag(Portfolio& pf, int lo, int hi);
void SortGewinn(Portfolio& pf, int lo, int hi);

// Applies an order of SORTIEREN (1 WKN, 2 purchase date, 3 change, 4 gain)
// to the whole table; any other value leaves it as it is.
void SortAktien(Portfolio& pf, int order);

}  // namespace zintra
