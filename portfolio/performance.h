// Performance of a holding and of the depot over a month, an ISO week and a
// year, computed afresh from the stored quotes; the info window and the
// monthly overview that show them.
#pragma once
#include <string>

namespace zintra {

struct App;

// "+10.00%     +50.00 EUR": change in percent, then in money.
std::string FigureLine(double percent, double money);

// The info window of holding i; "M" there opens the monthly overview.
void AktienInfo(App& app, int i);
// The depot's performance for every month of the year of ShownDay and for the year.
void Monatsuebersicht(App& app);

}  // namespace zintra
