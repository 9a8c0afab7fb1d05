// The orders of the holdings table: the sort family and the order in force
// (SORTIEREN).
#pragma once
#include "portfolio/model.h"

namespace zintra {

// Each sorts Aktien[lo..hi] in place (callers pass 1 and AktienAnzahl).
void SortWknBoerse(Portfolio& pf, int lo, int hi);
void SortSymbol(Portfolio& pf, int lo, int hi);
void SortKaufDatum(Portfolio& pf, int lo, int hi);
void SortWaehrung(Portfolio& pf, int lo, int hi);
void SortVortag(Portfolio& pf, int lo, int hi);
void SortGewinn(Portfolio& pf, int lo, int hi);

// The same orders as a view: each sorts the positions of view by their
// holdings, exactly as the in-place sort would move the holdings, and leaves
// the table as it is. Writers take their orders this way.
void SortWknBoerse(const Portfolio& pf, Positions& view);
void SortSymbol(const Portfolio& pf, Positions& view);
void SortWaehrung(const Portfolio& pf, Positions& view);

// Applies an order of SORTIEREN (1 WKN, 2 purchase date, 3 change, 4 gain)
// to the whole table; any other value leaves it as it is.
void SortAktien(Portfolio& pf, int order);

}  // namespace zintra
