#include "storage/load.h"

#include <cmath>
#include <memory>

#include "base/dates.h"
#include "base/log.h"
#include "base/text.h"
#include "portfolio/model.h"
#include "storage/database.h"

namespace zintra {

namespace {

void FillHolding(const Database& db, TAktie& a) {
  a.AktieID = static_cast<int32_t>(db.FieldInt("AktieID"));
  a.DepotID = static_cast<int32_t>(db.FieldInt("DepotID"));
  a.WKN = Cut(db.FieldText("WKN").value_or(""), kLenWKN);
  a.Symbol = Cut(db.FieldText("Symbol").value_or(""), kLenSymbol);
  a.Boerse = Cut(db.FieldText("Boerse").value_or(""), kLenBoerse);
  a.Name = Cut(db.FieldText("Name").value_or(""), kLenName);
  a.KaufKurs = db.FieldReal("KaufKurs");
  a.Waehrung = Cut(db.FieldText("Waehrung").value_or(""), kLenWaehrung);
  a.Faktor = db.FieldReal("Faktor");
  a.Stueck = db.FieldReal("Stueck");
  a.KaufDatum = db.FieldDateTime("KaufDatum");
  a.Gebuehr1 = db.FieldReal("Gebuehr1");
  a.Gebuehr2 = db.FieldReal("Gebuehr2");
  a.Gebuehr3 = db.FieldReal("Gebuehr3");
  a.Dividende = db.FieldReal("Dividende");
  a.Beobachten = static_cast<int32_t>(db.FieldInt("Beobachten"));
}

// The latest quote of the shown day.
void LoadQuote(Database& db, TAktie& a, double day) {
  const std::string id = SqlInt(a.AktieID);
  db.ExecSql("select * from kurs where aktieid = " + id + " and " + DayRangeSql("aktkurszeit", day) +
             " order by aktkurszeit desc limit 1");
  db.FetchResult();
  if (db.RowCount() != 1) return;
  a.AktKurs = db.FieldReal("AktKurs");
  a.HandelsVolumen = static_cast<int32_t>(db.FieldInt("HandelsVolumen"));
  a.AktKursZeit = db.FieldDateTime("AktKursZeit");
  a.Vortag = db.FieldReal("Vortag");
  a.TagHoch = db.FieldReal("TagHoch");
  a.TagTief = db.FieldReal("TagTief");
  a.Faktor = db.FieldReal("Faktor");

  db.ExecSql("select aktkurszeit, taghoch from kurs where aktieid = " + id +
             " order by taghoch desc limit 1");
  db.FetchResult();
  a.HoechstKurs = db.FieldReal("TagHoch");
  a.HoechstKursZeit = db.FieldDateTime("AktKursZeit");

  db.ExecSql("select aktkurszeit, tagtief from kurs where aktieid = " + id +
             " and tagtief > 0 order by tagtief limit 1");
  db.FetchResult();
  if (db.RowCount() == 1) {
    a.TiefstKurs = db.FieldReal("TagTief");
    a.TiefstKursZeit = db.FieldDateTime("AktKursZeit");
  } else {
    a.TiefstKursZeit = Now();
  }
}

}  // namespace

namespace {

// The holdings of one depot (1..9) or of every depot (0), in symbol and
// exchange order, at most kMaxAktien of them.
void LoadHoldings(Database& db, Portfolio& pf, int n) {
  pf.CurrentDepot = pf.LoadedDepot = n;
  pf.ClearAktien();

  std::string sql = "select * from aktie ";
  if (n != 0) sql += "where depotid = " + SqlInt(n);
  sql += " order by symbol,boerse";
  db.ExecSql(sql);
  db.FetchResult();
  long skipped = 0;
  for (; !db.AtEnd(); db.NextRow()) {
    if (pf.AktienAnzahl == kMaxAktien) {
      ++skipped;
      continue;
    }
    TAktie& a = pf.Aktien[++pf.AktienAnzahl];
    a = TAktie{};
    FillHolding(db, a);
  }
  if (skipped > 0)
    WriteLog("LoadAktien: " + std::to_string(skipped) + " Aktien ausgelassen (mehr als " +
             std::to_string(kMaxAktien) + ")");
}

}  // namespace

void LoadAktien(Database& db, Portfolio& pf, int depot) {
  LoadHoldings(db, pf, depot);

  // The earliest quote of each holding comes from the (AktieID, AktKursZeit)
  // index; the same rows as a left join over all quotes, without scanning them.
  db.ExecSql("select min((select k.aktkurszeit from kurs k where k.aktieid = a.aktieid "
             "order by k.aktkurszeit limit 1)) as MinDate from aktie a where a.depotid = " +
             SqlInt(depot));
  db.FetchResult();
  double minDate = 0;
  auto text = db.FieldText("MinDate");
  pf.MinDate = text && ParseIsoDateTime(*text, minDate) ? minDate : Today();

  for (int i = 1; i <= pf.AktienAnzahl; ++i) LoadQuote(db, pf.Aktien[i], pf.ShownDay);
}

void LoadAllDepots(Database& db, Portfolio& pf) { LoadHoldings(db, pf, 0); }

std::unique_ptr<Portfolio> AllDepots(Database& db, const Portfolio& shown) {
  auto all = std::make_unique<Portfolio>();
  all->Depots = shown.Depots;
  all->ShownDay = shown.ShownDay;
  LoadAllDepots(db, *all);
  return all;
}

}  // namespace zintra
