// The statements one holding at a time, as the program sent them before its
// statements became set-based: the reference that the set-based statements
// of storage/ are compared with (the oracle tests) and measured against
// (the benchmark). Each tie between rows is decided as the set-based
// statements decide it, written out: by KursID in the direction of the
// order. Periods and days are half-open time ranges; the calendar test
// holds them to the server's own month(), year() and week() functions.
#pragma once

#include "portfolio/model.h"
#include "storage/database.h"

namespace zintra::per_holding {

// LoadAktien(n) for n = 1..9: the holdings select, MinDate of the depot
// and, for each holding, the latest quote of ShownDay and, when there is
// one, the highest and lowest quote.
void LoadAktien(Database& db, Portfolio& pf, int n);

// With first set: the Vortag of the earliest quote of the holding in the
// period, otherwise the AktKurs of the latest; 0 without quote.
double MonatsPerf(Database& db, const TAktie& a, bool first, double d);  // month of d
double JahresPerf(Database& db, const TAktie& a, bool first, double d);  // year of d
double WochenPerf(Database& db, const TAktie& a, bool first, double shownDay);

// The quote import, holding by holding, each day's replacement in a
// transaction of its own.
void StoreKurse(Database& db, const Portfolio& pf);

}  // namespace zintra::per_holding
