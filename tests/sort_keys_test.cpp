// The sort orders compute each holding's key once: the order they leave,
// equal keys included, is the one of the quicksort that computes the key
// for every comparison.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/cp850.h"
#include "portfolio/model.h"
#include "portfolio/sort_orders.h"

namespace zintra {
namespace {

// The quicksort with the key computed afresh for every comparison.
void KeyPerComparison(Portfolio& pf, int lo, int hi) {
  auto key = [](const TAktie& a) { return NationalUpper(a.WKN + a.Boerse); };
  const std::string pivot = key(pf.Aktien[(lo + hi) / 2]);
  int i = lo, j = hi;
  do {
    while (key(pf.Aktien[i]) < pivot) ++i;
    while (pivot < key(pf.Aktien[j])) --j;
    if (i <= j) std::swap(pf.Aktien[i++], pf.Aktien[j--]);
  } while (i <= j);
  if (lo < j) KeyPerComparison(pf, lo, j);
  if (i < hi) KeyPerComparison(pf, i, hi);
}

TEST(SortKeys, EqualKeysEndWhereTheKeyPerComparisonPutsThem) {
  std::mt19937 rng(11);
  Portfolio sorted, expected;
  for (int i = 0; i < 2000; ++i) {
    TAktie& a = sorted.AddAktie();
    a.WKN = "w" + std::to_string(std::uniform_int_distribution<int>(0, 40)(rng));  // many ties
    a.Boerse = i % 3 ? "F" : "";
    a.Name = std::to_string(i);
  }
  expected = sorted;
  SortWknBoerse(sorted, 1, sorted.AktienAnzahl);
  KeyPerComparison(expected, 1, expected.AktienAnzahl);
  for (int i = 1; i <= sorted.AktienAnzahl; ++i)
    ASSERT_EQ(sorted.Aktien[i].Name, expected.Aktien[i].Name) << "position " << i;
}

}  // namespace
}  // namespace zintra
