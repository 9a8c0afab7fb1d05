#include "portfolio/sort_orders.h"

#include <string>
#include <utility>
#include <vector>

#include "base/cp850.h"
#include "portfolio/model.h"

namespace zintra {

namespace {

// Quicksort with the middle element as pivot. Each holding's key is
// computed once and moves with it: the same comparisons, and so the same
// order of equal keys, as computing it afresh for every comparison.
template <typename Key, typename Before>
void QuickSort(Portfolio& pf, std::vector<Key>& keys, int lo, int hi, Before before) {
  const Key pivot = keys[static_cast<size_t>((lo + hi) / 2)];
  int i = lo, j = hi;
  do {
    while (before(keys[static_cast<size_t>(i)], pivot)) ++i;
    while (before(pivot, keys[static_cast<size_t>(j)])) --j;
    if (i <= j) {
      std::swap(pf.Aktien[static_cast<size_t>(i)], pf.Aktien[static_cast<size_t>(j)]);
      std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) QuickSort(pf, keys, lo, j, before);
  if (i < hi) QuickSort(pf, keys, i, hi, before);
}

template <typename KeyFn, typename Before>
void QuickSort(Portfolio& pf, int lo, int hi, KeyFn key, Before before) {
  std::vector<decltype(key(pf.Aktien[0]))> keys(static_cast<size_t>(hi) + 1);
  for (int i = lo; i <= hi; ++i) keys[static_cast<size_t>(i)] = key(pf.Aktien[static_cast<size_t>(i)]);
  QuickSort(pf, keys, lo, hi, before);
}

template <typename KeyFn>
void SortAscending(Portfolio& pf, int lo, int hi, KeyFn key) {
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
