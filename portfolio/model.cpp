/*
 * Keeps the holdings table and derives its money figures. The per-holding calculations feed
 * SumOwned, which adds them up over the owned positions, so a change to one of them also changes
 * the depot totals. Positions run from 1 to AktienAnzahl, and other code refers to holdings by
 * these numbers instead of by copies.
 */
#include "portfolio/model.h"

#include <set>
#include <utility>

namespace zintra {

void Portfolio::ClearAktien() {
  Aktien.assign(kMaxAktien + 1, TAktie{});
  AktienAnzahl = 0;
}

TAktie& Portfolio::AddAktie() {
  // Position 501 is the first to outgrow the initial 501 slots. The resize may move the table, so
  // references from earlier calls must not be kept across this one.
  ++AktienAnzahl;
  if (static_cast<size_t>(AktienAnzahl) >= Aktien.size()) Aktien.resize(static_cast<size_t>(AktienAnzahl) + 1);
  return Aktien[static_cast<size_t>(AktienAnzahl)] = TAktie{};
}

Positions TablePositions(const Portfolio& pf) {
  Positions view;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) view.push_back(i);
  return view;
}

Positions FirstPerSymbol(const Portfolio& pf, const Positions& view,
                         const std::function<bool(const TAktie&)>& taken) {
  Positions first;
  std::set<std::pair<std::string, std::string>> seen;
  for (int i : view) {
    const TAktie& a = pf.Aktien[i];
    // Tested before the pair is recorded, so a rejected holding does not block a later one with
    // the same symbol and currency.
    if (!taken(a)) continue;
    if (!a.Symbol.empty() && !seen.insert({a.Symbol, a.Waehrung}).second) continue;
    first.push_back(i);
  }
  return first;
}

double CalcGebuehr(double amount, double percent) { return amount * percent / 100; }

// From 80 to 100 gives 100 * 100 / 80 - 100 = 25. A base of 0 yields 0 instead of a division by
// zero.
double CalcAenderung(double base, double value) { return base == 0 ? 0 : value * 100 / base - 100; }

double CalcKaufwert(const TAktie& a) {
  double k = a.KaufKurs * a.Stueck * a.Faktor;
  return k + a.Gebuehr1 + a.Gebuehr3 + CalcGebuehr(k, a.Gebuehr2);
}

namespace {
// Value of a sale at the given price after fees, plus the dividends.
double SaleValue(const TAktie& a, double price) {
  double v = price * a.Stueck * a.Faktor;
  return v - a.Gebuehr1 - a.Gebuehr3 + a.Dividende * a.Stueck -
         CalcGebuehr(v + a.Dividende * a.Stueck * a.Faktor, a.Gebuehr2);
}

template <typename Fn>
double SumOwned(const Portfolio& p, Fn fn) {
  double sum = 0;
  for (int i = 1; i <= p.AktienAnzahl; ++i)
    if (p.Aktien[i].Beobachten == 0) sum += fn(p.Aktien[i]);
  return sum;
}
}  // namespace

double CalcIstwert(const TAktie& a) { return SaleValue(a, a.AktKurs); }
double CalcVortagwert(const TAktie& a) { return SaleValue(a, a.Vortag); }

double SumKaufwert(const Portfolio& p) { return SumOwned(p, CalcKaufwert); }
double SumIstwert(const Portfolio& p) { return SumOwned(p, CalcIstwert); }
double SumVortagwert(const Portfolio& p) { return SumOwned(p, CalcVortagwert); }

double SumAenderungVortag(const Portfolio& p) {
  // Gross values without fees or dividends, summed before the percentage is taken, so large
  // holdings weigh more: 100 to 110 beside an unchanged 900 gives 1 percent, not 5.
  double vortag = SumOwned(p, [](const TAktie& a) { return a.Faktor * a.Vortag * a.Stueck; });
  double akt = SumOwned(p, [](const TAktie& a) { return a.Faktor * a.AktKurs * a.Stueck; });
  return CalcAenderung(vortag, akt);
}

double CalcGewinnProzent(const TAktie& a) {
  if (!(a.KaufKurs > 0)) return 0;
  double kaufwert = CalcKaufwert(a);
  // No quantity and no fixed fees: there is no cost to relate the gain to.
  if (kaufwert == 0) return 0;
  return CalcIstwert(a) * 100 / kaufwert - 100;
}

}  // namespace zintra
