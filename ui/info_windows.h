// The info window of a holding and the monthly overview of the depot.
#pragma once
#include <string>

namespace zintra {

struct Session;

// "+10.00%     +50.00 EUR": change in percent, then in money.
std::string FigureLine(double percent, double money);

// The info window of holding i; "M" there opens the monthly overview.
void AktienInfo(Session& app, int i);
// The depot's performance for every month of the year of ShownDay and for the year.
void Monatsuebersicht(Session& app);

}  // namespace zintra
