// Random holdings and quote histories for comparing the set-based
// statements with the per-holding ones: the cases such statements get wrong
// are made common (quotes of the same second, several quotes a day, days and
// weekends without quotes, equal highs and lows, lows of 0, holdings without
// any quote or with only the zero row of 30.12.1899, turns of the year).
#pragma once
#include <string>
#include <vector>

namespace zintra::test {

// How the depots' holdings lie in the keys: in random order (runs and
// single keys), or spread evenly, so that no two neighbouring keys of a
// depot follow each other where the other depots have as many holdings.
enum class KeyLayout { Shuffled, Spread };

struct RandomPortfolioShape {
  std::vector<int> holdingsPerDepot;  // [k] = holdings of depot k + 1
  double firstDay = 0, lastDay = 0;   // of the quote history
  unsigned seed = 1;
  KeyLayout layout = KeyLayout::Shuffled;
};

// Insert statements that fill empty aktie and kurs tables; the same shape
// always gives the same statements.
std::vector<std::string> RandomPortfolioSql(const RandomPortfolioShape& shape);

}  // namespace zintra::test
