/*
 * Sorts holdings by one quicksort that works on either the table or a view of positions. The
 * public functions pick a sequence type, a key function and a direction; the keys are then
 * computed up front and moved in step with the elements. Sorting the table changes which holding a
 * position means, so Positions taken earlier no longer point to the same holdings.
 */
#include "portfolio/sort_orders.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/cp850.h"
#include "portfolio/figures.h"

namespace zintra {

namespace {

// The holdings table itself, 1-based.
struct TableSeq {
  Portfolio& pf;
  const TAktie& At(int i) const { return pf.Aktien[i]; }
  void Swap(int i, int j) { std::swap(pf.Aktien[i], pf.Aktien[j]); }
};

// A view of positions into the table, 1-based like the table.
struct ViewSeq {
  const Portfolio& pf;
  Positions& view;
  // With view {4, 2, 7}, At(1) is Aktien[4]; Swap exchanges the numbers and never the holdings.
  const TAktie& At(int i) const { return pf.Aktien[view[i - 1]]; }
  void Swap(int i, int j) { std::swap(view[i - 1], view[j - 1]); }
};

// Quicksort with the middle element as pivot. Each holding's key is
// computed once and moves with it: the same comparisons, and so the same
// order of equal keys, as computing it afresh for every comparison.
template <typename Seq, typename Key, typename Before>
void QuickSort(Seq& seq, std::vector<Key>& keys, int lo, int hi, Before before) {
  // A copy, because the swaps below can move the pivot's own element. The range must not be empty,
  // and before must be strict: the scans stop at keys equal to the pivot, which keeps them inside
  // the range.
  const Key pivot = keys[static_cast<size_t>((lo + hi) / 2)];
  int i = lo, j = hi;
  do {
    while (before(keys[static_cast<size_t>(i)], pivot)) ++i;
    while (before(pivot, keys[static_cast<size_t>(j)])) --j;
    if (i <= j) {
      // Sequence and keys must be swapped together, or later comparisons would use another
      // holding's key. Keys 3, 1, 2 have pivot 1: the first swap gives 1, 3, 2 and leaves i = 2, j
      // = 1, so only positions 2 to 3 are sorted further. Equal keys may change their relative
      // order.
      seq.Swap(i, j);
      std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) QuickSort(seq, keys, lo, j, before);
  if (i < hi) QuickSort(seq, keys, i, hi, before);
}

template <typename Seq, typename KeyFn, typename Before>
void QuickSort(Seq& seq, int lo, int hi, KeyFn key, Before before) {
  // Sized hi + 1 so that a key has the same index as its position. The decay makes the vector hold
  // values even where the key function returns a reference.
  std::vector<std::decay_t<decltype(key(seq.At(lo)))>> keys(static_cast<size_t>(hi) + 1);
  for (int i = lo; i <= hi; ++i) keys[static_cast<size_t>(i)] = key(seq.At(i));
  QuickSort(seq, keys, lo, hi, before);
}

template <typename Seq, typename KeyFn>
void SortAscending(Seq seq, int lo, int hi, KeyFn key) {
  // Also covers an empty table or view, where hi is 0 and no key may be read.
  if (lo >= hi) return;
  QuickSort(seq, lo, hi, key, [](const auto& a, const auto& b) { return a < b; });
}

template <typename Seq, typename KeyFn>
void SortDescending(Seq seq, int lo, int hi, KeyFn key) {
  if (lo >= hi) return;
  QuickSort(seq, lo, hi, key, [](const auto& a, const auto& b) { return a > b; });
}

int ViewEnd(const Positions& view) { return static_cast<int>(view.size()); }

// std::string compares byte by byte as unsigned characters.
std::string WknBoerseKey(const TAktie& a) { return NationalUpper(a.WKN + a.Boerse); }
std::string SymbolKey(const TAktie& a) { return NationalUpper(a.Symbol); }
// Compared without case conversion, unlike the other text keys.
const std::string& WaehrungKey(const TAktie& a) { return a.Waehrung; }

}  // namespace

void SortWknBoerse(Portfolio& pf, int lo, int hi) { SortAscending(TableSeq{pf}, lo, hi, WknBoerseKey); }

void SortSymbol(Portfolio& pf, int lo, int hi) { SortAscending(TableSeq{pf}, lo, hi, SymbolKey); }

void SortKaufDatum(Portfolio& pf, int lo, int hi) {
  SortAscending(TableSeq{pf}, lo, hi, [](const TAktie& a) { return a.KaufDatum; });
}

void SortWaehrung(Portfolio& pf, int lo, int hi) { SortAscending(TableSeq{pf}, lo, hi, WaehrungKey); }

void SortVortag(Portfolio& pf, int lo, int hi) {
  SortDescending(TableSeq{pf}, lo, hi, [](const TAktie& a) { return CalcAenderungVortag(a); });
}

void SortGewinn(Portfolio& pf, int lo, int hi) {
  // Largest gain first; holdings without a purchase price count as 0 and so stand between gains
  // and losses.
  SortDescending(TableSeq{pf}, lo, hi, [](const TAktie& a) { return CalcGewinnProzent(a); });
}

void SortWknBoerse(const Portfolio& pf, Positions& view) {
  SortAscending(ViewSeq{pf, view}, 1, ViewEnd(view), WknBoerseKey);
}

void SortSymbol(const Portfolio& pf, Positions& view) {
  SortAscending(ViewSeq{pf, view}, 1, ViewEnd(view), SymbolKey);
}

void SortWaehrung(const Portfolio& pf, Positions& view) {
  SortAscending(ViewSeq{pf, view}, 1, ViewEnd(view), WaehrungKey);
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
