/*
 * Reads holdings from table aktie into the 1-based array of the portfolio. LoadAktien empties the
 * array, copies each row through FillHolding and, for a single depot, adds the quote data
 * afterwards, which needs the holdings in place.
 */
#include "portfolio/load.h"

#include "console/helpers.h"
#include "core/app.h"
#include "storage/depot_quotes.h"

namespace zintra {

// Sets only the stored columns; quote fields and Erledigt keep their values, so the caller passes
// a fresh TAktie. NULL becomes an empty text or 0, and texts are cut to the model's lengths.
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

void LoadAktien(App& app, int n) {
  Portfolio& pf = app.pf;
  Database& db = app.db;
  pf.CurrentDepot = n;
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
      // Reads on past the full array just to count the left-out rows for the log.
      continue;
    }
    TAktie& a = pf.Aktien[++pf.AktienAnzahl];
    a = TAktie{};
    FillHolding(db, a);
  }
  if (skipped > 0)
    WriteLog("LoadAktien: " + std::to_string(skipped) + " Aktien ausgelassen (mehr als " +
             std::to_string(kMaxAktien) + ")");
  if (n == 0) return;

  LoadDepotQuotes(db, pf);
}

}  // namespace zintra
