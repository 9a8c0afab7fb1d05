/*
 * Shows performance figures, each as a percentage and an amount in EUR, in two windows that wait
 * for a key. Both derive their periods from ShownDay, fetch the prices of all their periods in one
 * call and let the portfolio functions compute the changes. The holding's window can lead on to
 * the overview of the year.
 */
#include "ui/info_windows.h"

#include "base/cp850.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "portfolio/figures.h"
#include "storage/period_prices.h"
#include "storage/source_quotes.h"
#include "ui/session.h"

namespace zintra {

namespace {

std::string ChangeLine(const Change& c) { return FigureLine(c.percent, c.money); }

}  // namespace

// The fixed widths, 8 for the percentage and 11 for the amount, keep figures in rows below each
// other aligned: +50.00 takes 6 places and gets 5 blanks in front.
std::string FigureLine(double percent, double money) {
  return SignedStr(percent, 8, 2) + "%" + SignedStr(money, 11, 2) + " EUR";
}

void AktienInfo(Session& app, int i) {
  if (i < 1 || i > app.pf.AktienAnzahl) return;
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  auto row = [&](int y, const char* label, const std::string& figures) {
    con.WriteAt(2, y, label, cfg.COLORKAUFENHI);
    con.WriteAt(30, y, figures, cfg.COLORKAUFEN);
  };

  con.OpenCenteredWindow(55, 14, 0, cfg.COLORKAUFEN, "[Aktien-Info]");
  const double shown = app.pf.ShownDay;
  // The order of the periods fixes the indexes below: prices[0] is the month and prices[1] the
  // week.
  const PeriodPriceTable prices = PeriodPrices(app.db, app.pf, {MonthPeriod(shown), WeekPeriod(shown)});
  const AktienInfoFigures f = AktienInfoOf(app.pf, i, prices[0], prices[1]);
  row(1, "Abweichung von H\x94" "chstkurs:", ChangeLine(f.vonHoechst));
  row(2, "Abweichung von Tiefstkurs:", ChangeLine(f.vonTiefst));
  row(3, "Differenz Hoch-Tiefstkurs:", ChangeLine(f.hochTief));
  row(5, "Aktie-Monats-Performance :", ChangeLine(f.aktieMonat));
  row(6, "Aktie-Wochen-Performance :", ChangeLine(f.aktieWoche));
  row(8, "Depot-Monats-Performance :", ChangeLine(f.depotMonat));
  row(9, "Depot-Wochen-Performance :", ChangeLine(f.depotWoche));
  // A downloaded quote names where and when it was fetched.
  if (const auto origin = QuoteOriginOf(app.db, app.pf.Aktien[i].AktieID, app.pf.Aktien[i].AktKursZeit))
    row(10, "Kursquelle:", origin->source + ", abgerufen " + DateDe(origin->fetched) + " " + TimeHM(origin->fetched));
  con.WriteHot(2, 11, "M^ Monats\x81" "bersicht, E^s^c^ zur\x81" "ck", cfg.COLORKAUFENHI);

  // A key pressed while the figures were being computed would otherwise close the window unread.
  con.DiscardTypeAhead();
  const Key key = con.ReadKey();
  // Closed before the key is examined, so the monthly overview opens in its place and leaving that
  // does not lead back here.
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
  // January to December take the indexes 0 to 11 and the year follows as 12. The rows below rely
  // on this: March, month 3, reads changes[2], and the last row reads changes[12].
  for (int month = 1; month <= 12; ++month) periods.push_back(MonthPeriod(EncodeDate(year, month, 1)));
  periods.push_back(YearPeriod(EncodeDate(year, 1, 1)));
  const std::vector<Change> changes = DepotChanges(app.pf, PeriodPrices(app.db, app.pf, periods));
  for (int month = 1; month <= 12; ++month) {
    con.WriteAt(2, month, kMonthNames[month], cfg.COLORKAUFENHI);
    con.WriteAt(12, month, ChangeLine(changes[month - 1]), cfg.COLORKAUFEN);
  }
  con.WriteAt(2, 13, "Jahresperf", cfg.COLORKAUFENHI);
  con.WriteAt(12, 13, ChangeLine(changes[12]), cfg.COLORKAUFEN);
  con.WriteAt(2, 15, "Weiter mit beliebiger Taste", cfg.COLORKAUFEN);
  con.WaitKey();
  con.CloseWindow();
}

}  // namespace zintra
