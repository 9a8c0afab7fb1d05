/*
 * Shows how the value of one holding or of the whole depot changed, as a percentage and as an
 * amount in EUR. PeriodPrices delivers the first and last price of every holding for a list of
 * periods; PriceOf turns one period into a price function, DepotLine values the depot with it at
 * both ends, and FigureLine formats the two figures. The info window can lead on to the monthly
 * overview, which uses the same path for twelve months and the year.
 */
#include "ui/info_windows.h"

#include <algorithm>
#include <cmath>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "storage/period_prices.h"
#include "ui/session.h"

namespace zintra {

namespace {

// Sum over the depot of price(k) x Stueck x Faktor, watched holdings included.
template <typename Price>
double DepotValue(Session& app, Price price) {
  double sum = 0;
  for (int k = 1; k <= app.pf.AktienAnzahl; ++k) {
    const TAktie& a = app.pf.Aktien[k];
    sum += price(k) * a.Stueck * a.Faktor;
  }
  return sum;
}

// Values the depot twice, price(k, true) being the start and price(k, false) the end of the
// period. A depot going from 500 to 550 shows +10.00% and +50.00 EUR.
template <typename Price>
std::string DepotLine(Session& app, Price price) {
  const double a = DepotValue(app, [&](int k) { return price(k, true); });
  const double b = DepotValue(app, [&](int k) { return price(k, false); });
  return FigureLine(CalcAenderung(a, b), b - a);
}

// The price function of DepotLine for one period's prices.
auto PriceOf(const std::vector<PeriodPrice>& period) {
  // The lambda keeps a reference, so the period must outlive it; a temporary passed here would
  // dangle.
  return [&period](int k, bool first) { return first ? period[k].first : period[k].last; };
}

// The percentage needs prices only, since Stueck and Faktor are the same at both ends. The money
// needs both: from 10 to 11 with Stueck 5 and Faktor 2 it is 110 - 100 = 10 EUR.
std::string HoldingLine(const TAktie& a, double first, double last) {
  const double f = a.Faktor, s = a.Stueck;
  return FigureLine(CalcAenderung(first, last), last * f * s - first * f * s);
}

}  // namespace

std::string FigureLine(double percent, double money) {
  return SignedStr(percent, 8, 2) + "%" + SignedStr(money, 11, 2) + " EUR";
}

void AktienInfo(Session& app, int i) {
  if (i < 1 || i > app.pf.AktienAnzahl) return;
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  const TAktie& a = app.pf.Aktien[i];
  const double f = a.Faktor, s = a.Stueck, k = a.AktKurs, h = a.HoechstKurs, t = a.TiefstKurs;
  auto row = [&](int y, const char* label, const std::string& figures) {
    con.WriteAt(2, y, label, cfg.COLORKAUFENHI);
    con.WriteAt(30, y, figures, cfg.COLORKAUFEN);
  };

  con.OpenCenteredWindow(55, 14, 0, cfg.COLORKAUFEN, "[Aktien-Info]");
  // The first argument of CalcAenderung is the base. With a high of 100, a current price of 80,
  // Stueck 10 and Faktor 1, the row shows -20.00% and -200.00 EUR.
  row(1, "Abweichung von H\x94" "chstkurs:",
      FigureLine(CalcAenderung(h, k), k * f * s - h * f * s));
  row(2, "Abweichung von Tiefstkurs:", FigureLine(CalcAenderung(t, k), k * f * s - t * f * s));
  row(3, "Differenz Hoch-Tiefstkurs:", FigureLine(CalcAenderung(t, h), h * f * s - t * f * s));

  const double shown = app.pf.ShownDay;
  // The table follows the order of the periods passed, month at 0 and week at 1, and within a
  // period the positions of Aktien, counted from 1.
  const PeriodPriceTable prices = PeriodPrices(app.db, app.pf, {MonthPeriod(shown), WeekPeriod(shown)});
  const PeriodPrice &month = prices[0][i], &week = prices[1][i];
  row(5, "Aktie-Monats-Performance :", HoldingLine(a, month.first, month.last));
  row(6, "Aktie-Wochen-Performance :", HoldingLine(a, week.first, week.last));
  row(8, "Depot-Monats-Performance :", DepotLine(app, PriceOf(prices[0])));
  row(9, "Depot-Wochen-Performance :", DepotLine(app, PriceOf(prices[1])));
  con.WriteHot(2, 11, "M^ Monats\x81" "bersicht, E^s^c^ zur\x81" "ck", cfg.COLORKAUFENHI);

  // Keys typed while the prices were being read must not close the window before it is seen.
  con.DiscardTypeAhead();
  const Key key = con.ReadKey();
  con.CloseWindow();
  if (AsciiUpper(static_cast<char>(key.ch)) == 'M') Monatsuebersicht(app);
}

void Monatsuebersicht(Session& app) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  int year, m, d;
  DecodeDate(app.pf.ShownDay, year, m, d);

  con.OpenCenteredWindow(55, 16, 0, cfg.COLORKAUFEN,
                         "[Monats\x81" "bersicht " + std::to_string(year) + "]");
  std::vector<Period> periods;
  for (int month = 1; month <= 12; ++month) periods.push_back(MonthPeriod(EncodeDate(year, month, 1)));
  // The year is a period of its own, placed after the months at index 12. Its percentage cannot be
  // had by adding up the monthly ones.
  periods.push_back(YearPeriod(EncodeDate(year, 1, 1)));
  const PeriodPriceTable prices = PeriodPrices(app.db, app.pf, periods);
  for (int month = 1; month <= 12; ++month) {
    con.WriteAt(2, month, kMonthNames[month], cfg.COLORKAUFENHI);
    // The periods count from 0 and the months from 1, so March is prices[2].
    con.WriteAt(12, month, DepotLine(app, PriceOf(prices[month - 1])), cfg.COLORKAUFEN);
  }
  con.WriteAt(2, 13, "Jahresperf", cfg.COLORKAUFENHI);
  con.WriteAt(12, 13, DepotLine(app, PriceOf(prices[12])), cfg.COLORKAUFEN);
  con.WriteAt(2, 15, "Weiter mit beliebiger Taste", cfg.COLORKAUFEN);
  con.WaitKey();
  con.CloseWindow();
}

}  // namespace zintra
