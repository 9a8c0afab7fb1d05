/*
 * Copies result rows into holdings, for one depot with quotes or for all depots without them. The
 * two Fill functions read the current row and never advance it, so the caller drives the loop. A
 * single depot is delegated to LoadDepotWithQuotes, which uses both.
 */
#include "storage/load.h"

#include <memory>

#include "base/text.h"
#include "portfolio/model.h"
#include "storage/database.h"
#include "storage/depot_quotes.h"

namespace zintra {

void FillHolding(const Database& db, TAktie& a) {
  a.AktieID = static_cast<int32_t>(db.FieldInt("AktieID"));
  a.DepotID = static_cast<int32_t>(db.FieldInt("DepotID"));
  // Texts are cut to their field lengths, and a null becomes an empty string.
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

// Has to run after FillHolding, which would otherwise overwrite the quote's Faktor with the
// holding's. The prefix keeps apart columns that both tables have, such as dFaktor and Faktor.
void FillDayQuote(const Database& db, TAktie& a, const std::string& prefix) {
  a.AktKurs = db.FieldReal(prefix + "AktKurs");
  a.HandelsVolumen = static_cast<int32_t>(db.FieldInt(prefix + "HandelsVolumen"));
  a.AktKursZeit = db.FieldDateTime(prefix + "AktKursZeit");
  a.Vortag = db.FieldReal(prefix + "Vortag");
  a.TagHoch = db.FieldReal(prefix + "TagHoch");
  a.TagTief = db.FieldReal(prefix + "TagTief");
  a.Faktor = db.FieldReal(prefix + "Faktor");
}


void LoadAktien(Database& db, Portfolio& pf, int depot) { LoadDepotWithQuotes(db, pf, depot); }

void LoadAllDepots(Database& db, Portfolio& pf) {
  // Zero marks a table that belongs to no single depot.
  pf.CurrentDepot = pf.LoadedDepot = 0;
  pf.ClearAktien();
  db.ExecSql("select * from aktie order by symbol,boerse");
  db.FetchResult();
  for (; !db.AtEnd(); db.NextRow()) FillHolding(db, pf.AddAktie());
}

// The caller owns the result; loading fills the new table and leaves shown untouched.
std::unique_ptr<Portfolio> AllDepots(Database& db, const Portfolio& shown) {
  auto all = std::make_unique<Portfolio>();
  all->Depots = shown.Depots;
  all->ShownDay = shown.ShownDay;
  LoadAllDepots(db, *all);
  return all;
}

}  // namespace zintra
