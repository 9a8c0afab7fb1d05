/*
 * Builds one union statement over kurs and spreads its rows over the holdings in Aktien, which
 * must already be loaded. Art tells the rows apart: the earliest time of an AktieID feeds only
 * MinDate, while the picked day quote, high and low are joined back to kurs by KursID. PositionsOf
 * leads from an AktieID to its positions, so holdings that share a key all get the values. A last
 * pass over the positions then settles high and low, once it is known which of them have a quote
 * on ShownDay.
 */
#include "storage/depot_quotes.h"

#include <vector>

#include "base/dates.h"
#include "portfolio/model.h"
#include "storage/database.h"
#include "storage/extreme_rows.h"
#include "storage/load.h"

namespace zintra {

namespace {

// Row kinds of the statement.
enum Art { kEarliest = 0, kDayQuote = 1, kHigh = 2, kLow = 3 };

// What has arrived for one position. The union promises no row order, so the rules that tie high
// and low to the day quote wait until every row is read.
struct Found {
  bool dayQuote = false, low = false;
};

}  // namespace

std::string DepotQuotesSql(const Portfolio& pf) {
  if (pf.AktienAnzahl == 0) return "";
  const std::string holdings = AktieIdCondition(pf);
  const std::string dayRange = DayRangeSql("AktKursZeit", pf.ShownDay);
  // The earliest rows carry a null KursID; the left join keeps them, where an inner join would
  // drop them and MinDate would stay today.
  return "select p.Art, p.AktieID, p.Zeit, k.TagHoch, k.TagTief, k.AktKursZeit, k.AktKurs, "
         "k.HandelsVolumen, k.Vortag, k.Faktor from (select " +
         SqlInt(kEarliest) +
         " as Art, AktieID, null as KursID, min(AktKursZeit) as Zeit from kurs where " + holdings +
         " group by AktieID union all select Art, AktieID, KursID, null from (" +
         ExtremeRowSelect(kDayQuote, holdings, "AktKursZeit", true, dayRange) + " union all " +
         ExtremeRowSelect(kHigh, holdings, "TagHoch", true, "") + " union all " +
         ExtremeRowSelect(kLow, holdings, "TagTief", false, "TagTief > 0") +
         ") e) p left join kurs k on k.KursID = p.KursID";
}

void LoadDepotQuotes(Database& db, Portfolio& pf) {
  pf.MinDate = Today();
  const std::string sql = DepotQuotesSql(pf);
  if (sql.empty()) return;
  PositionsById positions = PositionsOf(pf);
  // One element more than there are holdings, because positions start at 1.
  std::vector<Found> found(static_cast<size_t>(pf.AktienAnzahl) + 1);
  bool anyQuote = false;
  double minDate = 0;

  db.ExecSql(sql);
  db.FetchResult();
  for (; !db.AtEnd(); db.NextRow()) {
    const int art = static_cast<int>(db.FieldInt("Art"));
    if (art == kEarliest) {
      const double t = db.FieldDateTime("Zeit");
      // Each AktieID brings its own minimum and the smallest wins. The first row is taken through
      // anyQuote, since no real date would be below the initial 0.
      if (!anyQuote || t < minDate) minDate = t;
      anyQuote = true;
      continue;
    }
    for (int i : positions[static_cast<int32_t>(db.FieldInt("AktieID"))]) {
      TAktie& a = pf.Aktien[i];
      switch (art) {
        case kDayQuote:
          FillDayQuote(db, a);
          found[i].dayQuote = true;
          break;
        case kHigh:
          a.HoechstKurs = db.FieldReal("TagHoch");
          a.HoechstKursZeit = db.FieldDateTime("AktKursZeit");
          break;
        case kLow:
          a.TiefstKurs = db.FieldReal("TagTief");
          a.TiefstKursZeit = db.FieldDateTime("AktKursZeit");
          found[i].low = true;
          break;
      }
    }
  }
  if (anyQuote) pf.MinDate = minDate;

  // High and low belong to a holding only on a day it has a quote; without
  // a low above 0 its time is the time of the load.
  const double now = Now();
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    TAktie& a = pf.Aktien[i];
    if (!found[i].dayQuote) {
      // The high and low selects are not limited to ShownDay, so they may have filled these fields
      // from other days.
      a.HoechstKurs = a.HoechstKursZeit = a.TiefstKurs = a.TiefstKursZeit = 0;
    } else if (!found[i].low) {
      a.TiefstKursZeit = now;
    }
  }
}

}  // namespace zintra
