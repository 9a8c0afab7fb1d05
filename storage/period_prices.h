// Prices of every holding of the holdings table over calendar periods, all
// periods and holdings in one statement: the figures of the info window and
// the monthly overview.
#pragma once
#include <string>
#include <vector>

#include "portfolio/figures.h"

namespace zintra {

class Database;
struct Portfolio;

// A half-open time range [from, to); empty when from == to.
struct Period {
  double from = 0, to = 0;
};

Period MonthPeriod(double d);  // the calendar month of d
Period YearPeriod(double d);   // the calendar year of d
// The ISO week of day, as the server's week mode 1 counts it within the
// calendar year of day: weeks counted from the Monday of the week of
// 4 January. Days this count puts into another week than their ISO week
// (the first days of January that belong to the previous year's last week,
// the last days of December that belong to the next year's first week)
// get the empty period.
Period WeekPeriod(double day);

// prices[p][i]: period p, position i = 1..AktienAnzahl (index 0 unused).
using PeriodPriceTable = std::vector<std::vector<PeriodPrice>>;

PeriodPriceTable PeriodPrices(Database& db, const Portfolio& pf,
                              const std::vector<Period>& periods);

// The statement PeriodPrices sends; empty when there is nothing to ask.
std::string PeriodPricesSql(const Portfolio& pf, const std::vector<Period>& periods);

}  // namespace zintra
