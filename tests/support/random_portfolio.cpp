#include "support/random_portfolio.h"

#include <algorithm>
#include <random>

#include "base/dates.h"
#include "storage/database.h"

namespace zintra::test {

namespace {

constexpr size_t kRowsPerInsert = 2000;

class Rows {
 public:
  Rows(const std::string& table, std::vector<std::string>& out) : table_(table), out_(out) {}
  ~Rows() { Flush(); }
  void Add(const std::string& values) {
    rows_ += (count_ ? "," : "") + values;
    if (++count_ == kRowsPerInsert) Flush();
  }

 private:
  void Flush() {
    if (count_ == 0) return;
    out_.push_back("insert into " + table_ + " values " + rows_);
    rows_.clear();
    count_ = 0;
  }
  std::string table_;
  std::vector<std::string>& out_;
  std::string rows_;
  size_t count_ = 0;
};

// The depot of each key: in random order, so that a depot's keys come in
// runs and alone.
std::vector<int> ShuffledDepots(const std::vector<int>& holdingsPerDepot, std::mt19937& rng) {
  std::vector<int> depots;
  for (size_t d = 0; d < holdingsPerDepot.size(); ++d)
    depots.insert(depots.end(), static_cast<size_t>(holdingsPerDepot[d]), static_cast<int>(d) + 1);
  std::shuffle(depots.begin(), depots.end(), rng);
  return depots;
}

// The depot of each key: each key goes to the depot furthest behind its
// share, as after years of buying into every depot in turn.
std::vector<int> SpreadDepots(const std::vector<int>& holdingsPerDepot) {
  std::vector<int> depots, given(holdingsPerDepot.size(), 0);
  int total = 0;
  for (int n : holdingsPerDepot) total += n;
  for (int h = 0; h < total; ++h) {
    size_t behind = 0;
    double least = 2;
    for (size_t d = 0; d < holdingsPerDepot.size(); ++d) {
      if (given[d] == holdingsPerDepot[d]) continue;
      const double share = static_cast<double>(given[d]) / holdingsPerDepot[d];
      if (share < least) least = share, behind = d;
    }
    ++given[behind];
    depots.push_back(static_cast<int>(behind) + 1);
  }
  return depots;
}

}  // namespace

std::vector<std::string> RandomPortfolioSql(const RandomPortfolioShape& shape) {
  std::mt19937 rng(shape.seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Prices on a coarse grid, so that highs and lows are often equal.
  auto price = [&](int base) { return base + between(0, 12) * 0.5; };

  std::vector<std::string> out;
  {
    const std::vector<int> depots = shape.layout == KeyLayout::Spread
                                        ? SpreadDepots(shape.holdingsPerDepot)
                                        : ShuffledDepots(shape.holdingsPerDepot, rng);
    Rows holdings("aktie", out);
    for (size_t h = 0; h < depots.size(); ++h)
      holdings.Add("(0," + SqlInt(depots[h]) + ",'W" + SqlInt(static_cast<long long>(h)) + "','S" +
                   SqlInt(between(0, 99)) + "','F','Aktie'," + SqlReal(price(10)) + ",'EUR'," +
                   SqlReal(chance(0.5) ? 1 : 0.5 + between(0, 100) / 100.0) + "," +
                   SqlInt(between(1, 500)) + ",'2020-01-02',5,0.25,0,0," + SqlInt(chance(0.1)) +
                   ")");
  }
  int total = 0;
  for (int n : shape.holdingsPerDepot) total += n;

  std::vector<std::string> quotes;
  auto quote = [&](int id, double when, bool zeroLow) {
    const int base = 10 + id % 30;
    const double kurs = price(base);
    quotes.push_back("(0," + SqlInt(id) + "," + SqlReal(price(base + 3)) + "," +
                     SqlReal(zeroLow ? 0 : price(base - 3)) + "," + SqlDateTime(when) + "," +
                     SqlReal(kurs) + "," + SqlInt(between(0, 5000)) + "," + SqlReal(price(base)) +
                     "," + SqlReal(chance(0.7) ? 1 : 0.9) + ")");
  };
  for (int id = 1; id <= total; ++id) {
    if (chance(0.04)) continue;            // never quoted
    if (chance(0.05)) quote(id, 0, true);  // the zero row of a holding that had no quote
    if (chance(0.03)) continue;            // nothing but that row, if any
    const bool noLows = chance(0.04);
    const double weekdays = 0.15 + between(0, 35) / 100.0;
    for (double day = shape.firstDay; day <= shape.lastDay; ++day) {
      const bool weekend = DayOfWeek(day) == 1 || DayOfWeek(day) == 7;
      if (!chance(weekend ? 0.04 : weekdays)) continue;
      const int count = chance(0.15) ? between(2, 3) : 1;
      for (int q = 0; q < count; ++q) {
        int second = between(0, 86399);
        if (chance(0.03)) second = chance(0.5) ? 0 : 86399;  // the edges of the day
        const double when = day + second / 86400.0;
        quote(id, when, noLows || chance(0.1));
        if (chance(0.06)) quote(id, when, noLows || chance(0.1));  // the same second again
      }
    }
  }
  // Keys in no relation to the times: a tie between rows of the same time
  // must be decided by the key, and nothing else may depend on it.
  std::shuffle(quotes.begin(), quotes.end(), rng);
  {
    Rows rows("kurs", out);
    for (const std::string& q : quotes) rows.Add(q);
  }
  return out;
}

}  // namespace zintra::test
