#include "storage/depot_quotes.h"

#include <cmath>

#include "base/dates.h"
#include "portfolio/model.h"
#include "storage/database.h"
#include "storage/load.h"

namespace zintra {

std::string DepotWithQuotesSql(int n, double shownDay) {
  const double day = std::floor(shownDay);
  // Per holding four index dives, each the first entry of one index in the
  // order the per-holding "order by ... limit 1" asks for, ties by KursID as
  // the index delivers them: the earliest quote, the highest, the lowest
  // above 0, and the newest before the end of the shown day, which is the
  // day's quote when it lies on that day.
  return "select h.*, d.TagHoch as dTagHoch, d.TagTief as dTagTief, d.AktKursZeit as dAktKursZeit, "
         "d.AktKurs as dAktKurs, d.HandelsVolumen as dHandelsVolumen, d.Vortag as dVortag, "
         "d.Faktor as dFaktor, d.KursID as dKursID, hk.TagHoch as HochKurs, hk.AktKursZeit as "
         "HochZeit, lk.TagTief as TiefKurs, lk.AktKursZeit as TiefZeit from (select a.*, "
         "(select k.AktKursZeit from kurs k where k.AktieID = a.AktieID order by k.AktKursZeit "
         "limit 1) as ErsteZeit, (select k.KursID from kurs k where k.AktieID = a.AktieID order by "
         "k.TagHoch desc, k.KursID desc limit 1) as HochID, (select k.KursID from kurs k where "
         "k.AktieID = a.AktieID and k.TagTief > 0 order by k.TagTief, k.KursID limit 1) as TiefID, "
         "(select k.KursID from kurs k where k.AktieID = a.AktieID and k.AktKursZeit < " +
         SqlDateTime(day + 1) +
         " order by k.AktKursZeit desc, k.KursID desc limit 1) as TagID from aktie a where "
         "a.DepotID = " +
         SqlInt(n) + ") h left join kurs d on d.KursID = h.TagID and d.AktKursZeit >= " +
         SqlDateTime(day) +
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

  db.ExecSql(DepotWithQuotesSql(n, pf.ShownDay));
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
