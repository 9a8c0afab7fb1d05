/*
 * Derives the displayed figures from holdings, prices and a given day, changing none of them.
 * HoldingChange works on one holding and DepotChange on the sums over the table; AktienInfoOf and
 * DepotChanges build on these, so percent and money come from the same prices.
 */
#include "portfolio/figures.h"

#include <cmath>

#include "base/dates.h"

namespace zintra {

int CalcHalteTage(const TAktie& a, double now) {
  // Each time is cut to its day first: bought at 18:00 and seen at 09:00 the next morning counts
  // as 1 day, not 0.
  return static_cast<int>(std::floor(now) - std::floor(a.KaufDatum));
}

bool QuoteIsOfDay(const TAktie& a, double day) { return std::floor(a.AktKursZeit) == std::floor(day); }

bool QuoteIsStale(const TAktie& a, double day) {
  // On a Monday this steps back from Sunday to Friday, so Friday's quote still counts as current
  // and Thursday's is stale. Holidays are not considered.
  double tradingDay = std::floor(day) - 1;
  while (DayOfWeek(tradingDay) == 1 || DayOfWeek(tradingDay) == 7) --tradingDay;  // Sunday, Saturday
  return std::floor(a.AktKursZeit) < tradingDay;
}

double CalcGewinnEur(const TAktie& a) { return CalcIstwert(a) - CalcKaufwert(a); }
double CalcAenderungVortag(const TAktie& a) { return CalcAenderung(a.Vortag, a.AktKurs); }
double CalcKursEur(const TAktie& a) { return a.AktKurs * a.Faktor; }
double CalcKursSeitVortag(const TAktie& a) { return a.AktKurs - a.Vortag; }
double CalcAktienwert(const TAktie& a) { return a.AktKurs * a.Stueck; }
double CalcAktienwertVortag(const TAktie& a) { return (a.AktKurs - a.Vortag) * a.Stueck; }

Change HoldingChange(const TAktie& a, double from, double to) {
  const double f = a.Faktor, s = a.Stueck;
  // From 10 to 12 with 100 shares and factor 0.5 the money is 600 - 500 = 100; the factor does not
  // enter the percentage.
  return {CalcAenderung(from, to), to * f * s - from * f * s};
}

Change DepotChange(const Portfolio& pf, const std::vector<PeriodPrice>& prices) {
  double first = 0, last = 0;
  for (int k = 1; k <= pf.AktienAnzahl; ++k) {
    const TAktie& a = pf.Aktien[k];
    // Needs prices to hold AktienAnzahl + 1 elements, with index 0 unused. The percentage comes
    // from the sums, so larger holdings weigh more.
    first += prices[k].first * a.Stueck * a.Faktor;
    last += prices[k].last * a.Stueck * a.Faktor;
  }
  return {CalcAenderung(first, last), last - first};
}

DepotTotals DepotTotalsOf(const Portfolio& pf) {
  DepotTotals t;
  t.kauf = SumKaufwert(pf);
  t.ist = SumIstwert(pf);
  t.vortag = SumVortagwert(pf);
  t.aenderungVortag = SumAenderungVortag(pf);
  // Uses the sums set above, so it must follow them.
  t.seitVortag = t.ist - t.vortag;
  t.gewinn = t.ist - t.kauf;
  if (t.kauf > 0) t.gewinnProzent = CalcAenderung(t.kauf, t.ist);
  return t;
}

AktienInfoFigures AktienInfoOf(const Portfolio& pf, int i, const std::vector<PeriodPrice>& month,
                               const std::vector<PeriodPrice>& week) {
  const TAktie& a = pf.Aktien[i];
  AktienInfoFigures f;
  f.vonHoechst = HoldingChange(a, a.HoechstKurs, a.AktKurs);
  f.vonTiefst = HoldingChange(a, a.TiefstKurs, a.AktKurs);
  // Runs from the low to the high, whichever came first in time.
  f.hochTief = HoldingChange(a, a.TiefstKurs, a.HoechstKurs);
  f.aktieMonat = HoldingChange(a, month[i].first, month[i].last);
  f.aktieWoche = HoldingChange(a, week[i].first, week[i].last);
  f.depotMonat = DepotChange(pf, month);
  f.depotWoche = DepotChange(pf, week);
  return f;
}

std::vector<Change> DepotChanges(const Portfolio& pf, const std::vector<std::vector<PeriodPrice>>& periods) {
  std::vector<Change> changes;
  for (const auto& prices : periods) changes.push_back(DepotChange(pf, prices));
  return changes;
}

}  // namespace zintra
