#include "storage/period_prices.h"

#include <algorithm>
#include <cmath>

#include "console/helpers.h"
#include "portfolio/database.h"
#include "portfolio/model.h"
#include "storage/extreme_rows.h"

namespace zintra {

namespace {

double MondayOf(double day) { return day - (DayOfWeek(day) + 5) % 7; }

// Art of a row: period p's first quote is 2p, its last 2p + 1.
int FirstTag(size_t p) { return static_cast<int>(2 * p); }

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
    if (periods[p].from >= periods[p].to) continue;
    const std::string range = "AktKursZeit >= " + SqlDateTime(periods[p].from) +
                              " and AktKursZeit < " + SqlDateTime(periods[p].to);
    for (bool last : {false, true})
      parts += (parts.empty() ? "" : " union all ") +
               ExtremeRowSelect(FirstTag(p) + last, holdings, "AktKursZeit", last, range);
  }
  if (parts.empty()) return "";
  return "select e.Art, e.AktieID, k.Vortag, k.AktKurs from (" + parts +
         ") e join kurs k on k.KursID = e.KursID";
}

PeriodPriceTable PeriodPrices(Database& db, const Portfolio& pf, const std::vector<Period>& periods) {
  PeriodPriceTable prices(periods.size(),
                          std::vector<PeriodPrice>(static_cast<size_t>(pf.AktienAnzahl) + 1));
  const std::string sql = PeriodPricesSql(pf, periods);
  if (sql.empty()) return prices;
  PositionsById positions = PositionsOf(pf);

  db.ExecSql(sql);
  db.FetchResult();
  for (; !db.AtEnd(); db.NextRow()) {
    const auto art = static_cast<size_t>(db.FieldInt("Art"));
    if (art / 2 >= prices.size()) continue;
    const bool last = art % 2 == 1;
    const double price = db.FieldReal(last ? "AktKurs" : "Vortag");
    for (int i : positions[static_cast<int32_t>(db.FieldInt("AktieID"))]) {
      PeriodPrice& pp = prices[art / 2][static_cast<size_t>(i)];
      (last ? pp.last : pp.first) = price;
    }
  }
  return prices;
}

}  // namespace zintra
