// Performance of a holding over a month, an ISO week and a year, computed
// afresh from the stored quotes.
#pragma once

namespace zintra {

class Database;
struct Portfolio;

// With first set: the Vortag of the earliest quote of holding i in the period
// (the price at the end of the period before); otherwise the AktKurs of the
// latest one. 0 when the period holds no quote of the holding.
double MonatsPerf(Database& db, const Portfolio& pf, int i, bool first, double d);  // calendar month of d
double JahresPerf(Database& db, const Portfolio& pf, int i, bool first, double d);  // calendar year of d
double WochenPerf(Database& db, const Portfolio& pf, int i, bool first);            // ISO week of ShownDay

}  // namespace zintra
