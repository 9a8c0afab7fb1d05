/*
 * Sorts a range of the holdings table in place by a key computed from each record. Each named
 * order supplies just a key function and a direction; both directions run through the same
 * recursive quicksort and differ only in the comparison passed down. SortAktien maps an order
 * number to one of these sorts over the whole table, whose records start at index 1. Records with
 * equal keys may change places, so one sort doesn't keep the order of the sort before it.
 */
#include "portfolio/sort_orders.h"

#include <string>
#include <utility>

#include "base/cp850.h"
#include "portfolio/model.h"

namespace zintra {

namespace {

// Quicksort with the middle element as pivot; the key is computed afresh for
// every comparison, the pivot's once.
template <typename KeyFn, typename Before>
void QuickSort(Portfolio& pf, int lo, int hi, KeyFn key, Before before) {
  // A copy of the key, not a reference to the record, because the swaps below can move the pivot
  // record. For lo 1 and hi 4 it comes from record 2.
  auto pivot = key(pf.Aktien[(lo + hi) / 2]);
  int i = lo, j = hi;
  do {
    while (before(key(pf.Aktien[i]), pivot)) ++i;
    while (before(pivot, key(pf.Aktien[j]))) --j;
    // Equality counts too: when i and j meet on one record, both must step on, or the loop would
    // never end.
    if (i <= j) {
      std::swap(pf.Aktien[i], pf.Aktien[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) QuickSort(pf, lo, j, key, before);
  if (i < hi) QuickSort(pf, i, hi, key, before);
}

template <typename KeyFn>
void SortAscending(Portfolio& pf, int lo, int hi, KeyFn key) {
  // An empty table arrives as lo 1 and hi 0 and must stop here, before a pivot is read.
  if (lo >= hi) return;
  QuickSort(pf, lo, hi, key, [](const auto& a, const auto& b) { return a < b; });
}

template <typename KeyFn>
void SortDescending(Portfolio& pf, int lo, int hi, KeyFn key) {
  if (lo >= hi) return;
  QuickSort(pf, lo, hi, key, [](const auto& a, const auto& b) { return a > b; });
}

}  // namespace

// std::string compares byte by byte as unsigned characters.
void SortWknBoerse(Portfolio& pf, int lo, int hi) {
  // Between records of the same WKN the exchange decides.
  SortAscending(pf, lo, hi, [](const TAktie& a) { return NationalUpper(a.WKN + a.Boerse); });
}

void SortSymbol(Portfolio& pf, int lo, int hi) {
  SortAscending(pf, lo, hi, [](const TAktie& a) { return NationalUpper(a.Symbol); });
}

void SortKaufDatum(Portfolio& pf, int lo, int hi) {
  SortAscending(pf, lo, hi, [](const TAktie& a) { return a.KaufDatum; });
}

void SortWaehrung(Portfolio& pf, int lo, int hi) {
  SortAscending(pf, lo, hi, [](const TAktie& a) { return a.Waehrung; });
}

void SortVortag(Portfolio& pf, int lo, int hi) {
  SortDescending(pf, lo, hi, [](const TAktie& a) { return CalcAenderung(a.Vortag, a.AktKurs); });
}

void SortGewinn(Portfolio& pf, int lo, int hi) {
  SortDescending(pf, lo, hi, [](const TAktie& a) { return CalcGewinnProzent(a); });
}

void SortAktien(Portfolio& pf, int order) {
  switch (order) {
    case 1: SortWknBoerse(pf, 1, pf.AktienAnzahl); break;
    case 2: SortKaufDatum(pf, 1, pf.AktienAnzahl); break;
    case 3: SortVortag(pf, 1, pf.AktienAnzahl); break;
    case 4: SortGewinn(pf, 1, pf.AktienAnzahl); break;
    default: break;
  }
}

}  // namespace zintra
