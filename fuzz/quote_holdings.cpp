/*
 * Builds a small fixed holdings table for the quote readers and checks it after they have run. A
 * target constructs QuoteHoldings, lets a reader change the table, then calls CheckHoldings. The
 * constructor empties the program directory, so a file the reader needs must be written after it.
 */
#include "fuzz/quote_holdings.h"

#include <cmath>
#include <set>

#include "base/dates.h"
#include "base/numbers.h"
#include "fuzz/fuzz_env.h"
#include "portfolio/sql_text.h"

namespace zintra::fuzz {

namespace {

struct Holding {
  const char* wkn;
  const char* symbol;
  const char* boerse;
  const char* waehrung;
  const char* name;
};

constexpr Holding kHoldings[] = {
    {"716460", "SAP", "F", "EUR", "SAP AG"},
    {"716460", "SAP", "F", "EUR", "SAP AG (Depot 2)"},
    {"A0B1C2", "", "", "EUR", "Ohne B\x94rse"},
    {"", "", "", "EUR", ""},
    {"870747", "MSFT", "", "USD", "Microsoft"},
    {"", "NESN", "VX", "CHF", "Nestl\x82"},
    {"847652", "", "DFK", "EUR", ""},
    {"123456", "", "DFK", "EUR", "Fonds mit Namen"},
};

}  // namespace

QuoteHoldings::QuoteHoldings() : table(std::make_unique<Portfolio>()) {
  ClearProgramDir();
  Portfolio& pf = *table;
  int i = 0;
  for (const Holding& h : kHoldings) {
    // Holdings start at index 1. Depots alternate, beginning with 2, so the two SAP rows lie in
    // different depots.
    TAktie& a = pf.Aktien[++i];
    a.AktieID = i;
    a.DepotID = 1 + i % 2;
    a.WKN = h.wkn;
    a.Symbol = h.symbol;
    a.Boerse = h.boerse;
    a.Waehrung = h.waehrung;
    a.Name = h.name;
    // Rows 3 and 6 start with Faktor 0, and odd rows with no high or low, so readers meet both
    // unset and filled figures.
    a.Faktor = i % 3 == 0 ? 0 : 1;
    a.HoechstKurs = i % 2 ? 0 : 100;
    a.TiefstKurs = i % 2 ? 0 : 50;
  }
  pf.AktienAnzahl = i;
  pf.ShownDay = std::floor(kReadingTime);
}

void CheckHoldings(const Portfolio& pf) {
  Check(pf.AktienAnzahl == static_cast<int>(std::size(kHoldings)), "holdings lost or added");
  std::set<int> ids;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    const TAktie& a = pf.Aktien[i];
    ids.insert(a.AktieID);
    Check(a.Name.size() <= kLenName, "Name longer than 60");
    for (double v : {a.AktKurs, a.Vortag, a.TagHoch, a.TagTief, a.Faktor, a.HoechstKurs,
                     a.TiefstKurs}) {
      Check(std::isfinite(v), "a quote figure is not a finite number");
      // The results are dropped; the calls just run the formatting on whatever figures the reader
      // left.
      SqlReal(v);
      RealStr(v, 10, 2);
    }
    for (double t : {a.AktKursZeit, a.HoechstKursZeit, a.TiefstKursZeit}) {
      // The added 1 admits every time of day on the last date.
      Check(t >= EncodeDate(1, 1, 1) && t < EncodeDate(9999, 12, 31) + 1,
            "a quote time outside the years 1..9999");
      SqlDateTime(t);
    }
  }
  // The set merges equal ids, so a holding copied over another shows up here even though the count
  // still fits.
  Check(ids.size() == std::size(kHoldings), "a holding appears twice");
}

}  // namespace zintra::fuzz
