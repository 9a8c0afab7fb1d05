/*
 * Reads aktie rows into the holdings table, for one depot or for all of them. Both ways share
 * LoadHoldings, which resets the table, selects in a fixed order and fills positions from 1
 * upwards through FillHolding. Only the load of a single depot goes on to LoadDepotQuotes, which
 * calls back into FillDayQuote for the day's quote.
 */
#include "storage/load.h"

#include <memory>

#include "base/log.h"
#include "base/text.h"
#include "portfolio/model.h"
#include "storage/database.h"
#include "storage/depot_quotes.h"

namespace zintra {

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

// Columns are looked up by name, and one missing from the select reads as 0 without an error, so a
// field added here must also be added to the select list in DepotQuotesSql.
void FillDayQuote(const Database& db, TAktie& a) {
  a.AktKurs = db.FieldReal("AktKurs");
  a.HandelsVolumen = static_cast<int32_t>(db.FieldInt("HandelsVolumen"));
  a.AktKursZeit = db.FieldDateTime("AktKursZeit");
  a.Vortag = db.FieldReal("Vortag");
  a.TagHoch = db.FieldReal("TagHoch");
  a.TagTief = db.FieldReal("TagTief");
  a.Faktor = db.FieldReal("Faktor");
}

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
    // A full table does not end the loop: the remaining rows are still read, so that the log can
    // tell how many were left out.
    if (pf.AktienAnzahl == kMaxAktien) {
      ++skipped;
      continue;
    }
    TAktie& a = pf.Aktien[++pf.AktienAnzahl];
    // FillHolding sets no highs, lows or times, and LoadDepotQuotes writes day quote fields only
    // where a row arrives; the reset keeps values of an earlier holding from showing through.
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

  // Must follow the holdings: its statement is built from their AktieIDs and its results go to
  // their positions. ShownDay has to be set by then.
  LoadDepotQuotes(db, pf);
}

void LoadAllDepots(Database& db, Portfolio& pf) { LoadHoldings(db, pf, 0); }

// Works on a fresh Portfolio because LoadHoldings clears the table it fills and sets its
// CurrentDepot to 0; shown stays as it is, and the caller owns the result.
std::unique_ptr<Portfolio> AllDepots(Database& db, const Portfolio& shown) {
  auto all = std::make_unique<Portfolio>();
  all->Depots = shown.Depots;
  all->ShownDay = shown.ShownDay;
  LoadAllDepots(db, *all);
  return all;
}

}  // namespace zintra
