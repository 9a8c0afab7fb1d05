#include "storage/periods.h"

#include <algorithm>
#include <cmath>

#include "base/dates.h"
#include "portfolio/model.h"
#include "storage/database.h"

namespace zintra {

namespace {

// The price of one holding in the half-open time range [from, to): the period
// selects compare the indexed time column with a range, so that each one reads
// a single index entry.
double PeriodPrice(Database& db, const Portfolio& pf, int i, bool first, double from, double to) {
  if (i < 1 || i > pf.AktienAnzahl) return 0;
  db.ExecSql("select * from kurs where aktieid = " + SqlInt(pf.Aktien[i].AktieID) +
             " and " + TimeRangeSql("aktkurszeit", from, to) +
             (first ? " order by aktkurszeit limit 1" : " order by aktkurszeit desc limit 1"));
  db.FetchResult();
  if (db.RowCount() != 1) return 0;
  return db.FieldReal(first ? "Vortag" : "AktKurs");
}

double MondayOf(double day) { return day - (DayOfWeek(day) + 5) % 7; }


}  // namespace

double MonatsPerf(Database& db, const Portfolio& pf, int i, bool first, double d) {
  int y, m, day;
  DecodeDate(d, y, m, day);
  const double from = EncodeDate(y, m, 1);
  const double to = m == 12 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, m + 1, 1);
  return PeriodPrice(db, pf, i, first, from, to);
}

double JahresPerf(Database& db, const Portfolio& pf, int i, bool first, double d) {
  int y, m, day;
  DecodeDate(d, y, m, day);
  return PeriodPrice(db, pf, i, first, EncodeDate(y, 1, 1), EncodeDate(y + 1, 1, 1));
}

// The week is the ISO week of ShownDay, matched within the calendar year of
// ShownDay with weeks counted from the Monday of the week of 4 January. Days
// that this count puts into another week than their ISO week (the first days
// of January that belong to the previous year's last week, the last days of
// December that belong to the next year's first week) find no quotes.
double WochenPerf(Database& db, const Portfolio& pf, int i, bool first) {
  const double day = std::floor(pf.ShownDay);
  int y, m, d;
  DecodeDate(day, y, m, d);
  const double jan1 = EncodeDate(y, 1, 1), nextJan1 = EncodeDate(y + 1, 1, 1);
  const double week1 = MondayOf(EncodeDate(y, 1, 4));
  const int yearWeek = day < week1 ? 0 : static_cast<int>((day - week1) / 7) + 1;
  double from = jan1, to = jan1;
  if (yearWeek == IsoWeek(day)) {
    from = std::max(MondayOf(day), jan1);
    to = std::min(MondayOf(day) + 7, nextJan1);
  }
  return PeriodPrice(db, pf, i, first, from, to);
}

}  // namespace zintra
