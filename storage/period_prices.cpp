#include "storage/period_prices.h"

#include <algorithm>
#include <cmath>

#include "base/dates.h"
#include "storage/database.h"
#include "portfolio/model.h"
#include "storage/extreme_rows.h"

namespace zintra {

namespace {

double MondayOf(double day) { return day - (DayOfWeek(day) + 5) % 7; }

// For each holding the kurs rows of its first and its last quote in the
// range: one loose index scan finds both times, then one index lookup each
// finds the row (of quotes of the same second the first has the least
// KursID, the last the greatest: the per-holding statements' order). The
// range optimizer reads the holdings' condition once per period.
std::string PeriodEndRows(size_t tag, const std::string& holdings, const std::string& range) {
  auto row = [](const char* time, const char* order) {
    return std::string("(select k.KursID from kurs k where k.AktieID = m.AktieID and k.AktKursZeit = m.") +
           time + " order by k.KursID" + order + " limit 1)";
  };
  return "select " + SqlInt(static_cast<long long>(tag)) +
         " as Art, e.AktieID, f.Vortag, l.AktKurs from (select m.AktieID, " + row("f", "") +
         " as FirstID, " + row("l", " desc") +
         " as LastID from (select AktieID, min(AktKursZeit) as f, max(AktKursZeit) as l from kurs "
         "where " +
         holdings + " and " + range +
         " group by AktieID) m) e join kurs f on f.KursID = e.FirstID join kurs l on l.KursID = "
         "e.LastID";
}

// The positions in periods of the twelve months of period p, in order, when
// p is a calendar year and each of its months is asked too; empty otherwise.
std::vector<size_t> MonthsOfYear(const std::vector<Period>& periods, size_t p) {
  const Period year = periods[p];
  int y, m, d;
  DecodeDate(year.from, y, m, d);
  if (m != 1 || d != 1 || year.to != EncodeDate(y + 1, 1, 1)) return {};
  std::vector<size_t> months;
  for (int month = 1; month <= 12; ++month) {
    const Period wanted = MonthPeriod(EncodeDate(y, month, 1));
    auto found = std::find_if(periods.begin(), periods.end(), [&](const Period& q) {
      return q.from == wanted.from && q.to == wanted.to;
    });
    if (found == periods.end()) return {};
    months.push_back(static_cast<size_t>(found - periods.begin()));
  }
  return months;
}

}  // namespace

Period MonthPeriod(double d) {
  int y, m, day;
  DecodeDate(d, y, m, day);
  return {EncodeDate(y, m, 1), m == 12 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, m + 1, 1)};
}

Period YearPeriod(double d) {
  int y, m, day;
  DecodeDate(d, y, m, day);
  return {EncodeDate(y, 1, 1), EncodeDate(y + 1, 1, 1)};
}

Period WeekPeriod(double day) {
  day = std::floor(day);
  int y, m, d;
  DecodeDate(day, y, m, d);
  const double jan1 = EncodeDate(y, 1, 1), nextJan1 = EncodeDate(y + 1, 1, 1);
  const double week1 = MondayOf(EncodeDate(y, 1, 4));
  const int yearWeek = day < week1 ? 0 : static_cast<int>((day - week1) / 7) + 1;
  if (yearWeek != IsoWeek(day)) return {jan1, jan1};
  return {std::max(MondayOf(day), jan1), std::min(MondayOf(day) + 7, nextJan1)};
}

std::string PeriodPricesSql(const Portfolio& pf, const std::vector<Period>& periods) {
  if (pf.AktienAnzahl == 0) return "";
  const std::string holdings = AktieIdCondition(pf);
  std::string parts;
  for (size_t p = 0; p < periods.size(); ++p) {
    if (periods[p].from >= periods[p].to || !MonthsOfYear(periods, p).empty()) continue;
    const std::string range = TimeRangeSql("AktKursZeit", periods[p].from, periods[p].to);
    parts += (parts.empty() ? "" : " union all ") + PeriodEndRows(p, holdings, range);
  }
  return parts;
}

PeriodPriceTable PeriodPrices(Database& db, const Portfolio& pf,
                              const std::vector<Period>& periods) {
  PeriodPriceTable prices(periods.size(),
                          std::vector<PeriodPrice>(static_cast<size_t>(pf.AktienAnzahl) + 1));
  const std::string sql = PeriodPricesSql(pf, periods);
  if (sql.empty()) return prices;
  PositionsById positions = PositionsOf(pf);
  // Whether the period holds a quote of the holding: a price of 0 is a price.
  std::vector<std::vector<bool>> quoted(periods.size(),
                                        std::vector<bool>(static_cast<size_t>(pf.AktienAnzahl) + 1));

  db.ExecSql(sql);
  db.FetchResult();
  for (; !db.AtEnd(); db.NextRow()) {
    const auto p = static_cast<size_t>(db.FieldInt("Art"));
    if (p >= periods.size()) continue;
    for (int i : positions[static_cast<int32_t>(db.FieldInt("AktieID"))]) {
      prices[p][static_cast<size_t>(i)] = {db.FieldReal("Vortag"), db.FieldReal("AktKurs")};
      quoted[p][static_cast<size_t>(i)] = true;
    }
  }
  // A year asked with its months: its first quote is the first of its
  // earliest month with one, its last the last of its latest.
  for (size_t p = 0; p < periods.size(); ++p) {
    const std::vector<size_t> months = MonthsOfYear(periods, p);
    for (size_t i = 1; !months.empty() && i < prices[p].size(); ++i) {
      auto isQuoted = [&](size_t month) { return quoted[month][i]; };
      const auto first = std::find_if(months.begin(), months.end(), isQuoted);
      if (first == months.end()) continue;
      const auto last = std::find_if(months.rbegin(), months.rend(), isQuoted);
      prices[p][i] = {prices[*first][i].first, prices[*last][i].last};
    }
  }
  return prices;
}

}  // namespace zintra
