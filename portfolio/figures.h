// The figures the screens show, as pure functions of the holdings, their
// prices and the clock: the main list, the detail panel, the totals, the
// info window and the monthly overview. The ui only draws them.
#pragma once
#include <optional>
#include <vector>

#include "portfolio/model.h"

namespace zintra {

// A holding's prices over one period. first: the Vortag of its earliest
// quote in the period (the price at the end of the period before); last: the
// AktKurs of its latest one; both 0 when the period holds no quote of it.
struct PeriodPrice {
  double first = 0, last = 0;
};

// A change in percent of the start and in EUR.
struct Change {
  double percent = 0, money = 0;
};

// Whole calendar days from the purchase date to the day of now.
int CalcHalteTage(const TAktie& a, double now);
// The holding's quote is from the calendar day of day, whatever the time.
bool QuoteIsOfDay(const TAktie& a, double day);
// The quote is older than the last trading day (Monday to Friday) before day.
bool QuoteIsStale(const TAktie& a, double day);
// Gain in EUR: current value less cost.
double CalcGewinnEur(const TAktie& a);
// Change of the price since the day before, in percent.
double CalcAenderungVortag(const TAktie& a);
// The current price converted into EUR.
double CalcKursEur(const TAktie& a);
// The price's change since the day before.
double CalcKursSeitVortag(const TAktie& a);
// The current price times the shares, unconverted, and its change since the
// day before.
double CalcAktienwert(const TAktie& a);
double CalcAktienwertVortag(const TAktie& a);

// The holding's shares, converted, from price `from` to price `to`.
Change HoldingChange(const TAktie& a, double from, double to);
// Every holding of the table, watched ones included, from its first to its
// last price of one period; prices[i] for position i = 1..AktienAnzahl.
Change DepotChange(const Portfolio& pf, const std::vector<PeriodPrice>& prices);

struct DepotTotals {
  double kauf = 0, ist = 0, vortag = 0;
  double aenderungVortag = 0;           // percent of the prices' change, owned holdings
  double seitVortag = 0;                // ist - vortag
  double gewinn = 0;                    // ist - kauf
  std::optional<double> gewinnProzent;  // none without a positive cost
};
DepotTotals DepotTotalsOf(const Portfolio& pf);

struct AktienInfoFigures {
  Change vonHoechst, vonTiefst, hochTief;
  Change aktieMonat, aktieWoche, depotMonat, depotWoche;
};
// The info window of position i, from the prices of the month and the week
// of the shown day.
AktienInfoFigures AktienInfoOf(const Portfolio& pf, int i, const std::vector<PeriodPrice>& month,
                               const std::vector<PeriodPrice>& week);

// The depot's change in each of the given periods, in their order.
std::vector<Change> DepotChanges(const Portfolio& pf, const std::vector<std::vector<PeriodPrice>>& periods);

}  // namespace zintra
