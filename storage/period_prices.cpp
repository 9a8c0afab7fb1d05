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

// Art of a row: period p's first quote is 2p, its last 2p + 1.
int FirstTag(size_t p) { return static_cast<int>(2 * p); }

// The rows of each holding at its earliest (or latest) time in the range:
// one loose index scan and one index lookup per holding. Quotes of the same
// second give more than one row; the reader decides between them by KursID.
std::string PeriodEndRows(int tag, const std::string& holdings, bool last,
                          const std::string& range) {
  return "select " + SqlInt(tag) +
         " as Art, k.AktieID, k.KursID, k.Vortag, k.AktKurs from kurs k join (select AktieID, " +
         (last ? "max" : "min") + "(AktKursZeit) as v from kurs where " + holdings + " and " +
         range + " group by AktieID) m on k.AktieID = m.AktieID and k.AktKursZeit = m.v";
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
    if (periods[p].from >= periods[p].to) continue;
    const std::string range = TimeRangeSql("AktKursZeit", periods[p].from, periods[p].to);
    for (bool last : {false, true})
      parts += (parts.empty() ? "" : " union all ") +
               PeriodEndRows(FirstTag(p) + last, holdings, last, range);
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
  // Of quotes of the same second the first is the one with the least
  // KursID, the last the one with the greatest: the index order.
  std::vector<std::vector<long long>> chosen(
      2 * periods.size(), std::vector<long long>(static_cast<size_t>(pf.AktienAnzahl) + 1, -1));

  db.ExecSql(sql);
  db.FetchResult();
  for (; !db.AtEnd(); db.NextRow()) {
    const auto art = static_cast<size_t>(db.FieldInt("Art"));
    if (art >= chosen.size()) continue;
    const bool last = art % 2 == 1;
    const long long kursId = db.FieldInt("KursID");
    const double price = db.FieldReal(last ? "AktKurs" : "Vortag");
    for (int i : positions[static_cast<int32_t>(db.FieldInt("AktieID"))]) {
      long long& best = chosen[art][static_cast<size_t>(i)];
      if (best >= 0 && (last ? kursId < best : kursId > best)) continue;
      best = kursId;
      PeriodPrice& pp = prices[art / 2][static_cast<size_t>(i)];
      (last ? pp.last : pp.first) = price;
    }
  }
  return prices;
}

}  // namespace zintra
