// Performance of a holding and of the depot over a month, an ISO week and a
// year, computed afresh from the stored quotes; the info window and the
// monthly overview that show them.
#pragma once
#include <string>

namespace zintra {

struct App;

// With first set: the Vortag of the earliest quote of holding i in the period
// (the price at the end of the period before); otherwise the AktKurs of the
// latest one. 0 when the period holds no quote of the holding.
double MonatsPerf(App& app, int i, bool first, double d);  // calendar month of d
double JahresPerf(App& app, int i, bool first, double d);  // calendar year of d
double WochenPerf(App& app, int i, bool first);            // ISO week of ShownDay

// "+10.00%     +50.00 EUR": change in percent, then in money.
std::string FigureLine(double percent, double money);

// The info window of holding i; "M" there opens the monthly overview.
void AktienInfo(App& app, int i);
// The depot's performance for every month of the year of ShownDay and for the year.
void Monatsuebersicht(App& app);

}  // namespace zintra
