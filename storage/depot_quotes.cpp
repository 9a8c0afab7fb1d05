#include "storage/depot_quotes.h"

#include <cmath>

#include "base/dates.h"
#include "portfolio/model.h"
#include "storage/database.h"
#include "storage/load.h"

namespace zintra {

namespace {

// Up to this many days back the newest quote before the end of the shown
// day is found by walking each holding's time index back from its newest
// quote; further back the day's range of the time index is read instead
// (every depot's quotes of that day), whose cost does not depend on the
// distance.
constexpr double kRecentDays = 31;

// The KursID of each holding's quote of the shown day: the newest one
// before the end of the day, a quote of the day when it lies on it.
std::string RecentDayQuoteColumn(double day) {
  return "(select k.KursID from kurs k where k.AktieID = a.AktieID and k.AktKursZeit < " +
         SqlDateTime(day + 1) + " order by k.AktKursZeit desc, k.KursID desc limit 1)";
}

// The same from the day's range of the time index, for the holdings of depot n.
std::string DayQuotesOfDepot(const std::string& depot, double day) {
  return "(select t.AktieID, t.KursID from (select k.AktieID, k.KursID, row_number() over "
         "(partition by k.AktieID order by k.AktKursZeit desc, k.KursID desc) as r from kurs k "
         "straight_join aktie x on x.AktieID = k.AktieID where x.DepotID = " +
         depot + " and " + DayRangeSql("k.AktKursZeit", day) + ") t where t.r = 1)";
}

}  // namespace

std::string DepotWithQuotesSql(int n, double shownDay, double today) {
  const double day = std::floor(shownDay);
  const std::string depot = SqlInt(n);
  const bool recent = day >= std::floor(today) - kRecentDays;
  // Per holding index dives, each the first entry of one index in the order
  // the per-holding "order by ... limit 1" asks for, ties by KursID as the
  // index delivers them: the earliest quote, the highest, the lowest above 0.
  return "select h.*, d.TagHoch as dTagHoch, d.TagTief as dTagTief, d.AktKursZeit as dAktKursZeit, "
         "d.AktKurs as dAktKurs, d.HandelsVolumen as dHandelsVolumen, d.Vortag as dVortag, "
         "d.Faktor as dFaktor, d.KursID as dKursID, hk.TagHoch as HochKurs, hk.AktKursZeit as "
         "HochZeit, lk.TagTief as TiefKurs, lk.AktKursZeit as TiefZeit from (select a.*, "
         "(select k.AktKursZeit from kurs k where k.AktieID = a.AktieID order by k.AktKursZeit "
         "limit 1) as ErsteZeit, (select k.KursID from kurs k where k.AktieID = a.AktieID order by "
         "k.TagHoch desc, k.KursID desc limit 1) as HochID, (select k.KursID from kurs k where "
         "k.AktieID = a.AktieID and k.TagTief > 0 order by k.TagTief, k.KursID limit 1) as TiefID, " +
         (recent ? RecentDayQuoteColumn(day) : std::string("null")) +
         " as TagID from aktie a where a.DepotID = " + depot + ") h " +
         (recent ? "" : "left join " + DayQuotesOfDepot(depot, day) + " dq on dq.AktieID = h.AktieID ") +
         "left join kurs d on d.KursID = " + (recent ? "h.TagID" : "dq.KursID") +
         " and d.AktKursZeit >= " + SqlDateTime(day) +
         " left join kurs hk on hk.KursID = h.HochID left join kurs lk on lk.KursID = h.TiefID "
         "order by h.Symbol, h.Boerse, h.AktieID";
}

void LoadDepotWithQuotes(Database& db, Portfolio& pf, int n) {
  pf.CurrentDepot = pf.LoadedDepot = n;
  pf.ClearAktien();
  pf.MinDate = Today();
  bool anyQuote = false;
  double minDate = 0;
  // High and low belong to a holding only on a day it has a quote; without
  // a low above 0 its time is the time of the load.
  const double now = Now();

  db.ExecSql(DepotWithQuotesSql(n, pf.ShownDay, Today()));
  db.FetchResult();
  for (; !db.AtEnd(); db.NextRow()) {
    TAktie& a = pf.AddAktie();
    FillHolding(db, a);
    if (db.FieldText("ErsteZeit")) {
      const double t = db.FieldDateTime("ErsteZeit");
      if (!anyQuote || t < minDate) minDate = t;
      anyQuote = true;
    }
    if (!db.FieldText("dKursID")) continue;
    FillDayQuote(db, a, "d");
    a.HoechstKurs = db.FieldReal("HochKurs");
    a.HoechstKursZeit = db.FieldDateTime("HochZeit");
    if (db.FieldText("TiefKurs")) {
      a.TiefstKurs = db.FieldReal("TiefKurs");
      a.TiefstKursZeit = db.FieldDateTime("TiefZeit");
    } else {
      a.TiefstKursZeit = now;
    }
  }
  if (anyQuote) pf.MinDate = minDate;
}

}  // namespace zintra
