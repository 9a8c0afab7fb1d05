#include "portfolio/performance.h"

#include <algorithm>
#include <cmath>

#include "console/cp850.h"
#include "console/helpers.h"
#include "core/app.h"

namespace zintra {

namespace {

// The price of one holding in the half-open time range [from, to): the period
// selects compare the indexed time column with a range, so that each one reads
// a single index entry.
double PeriodPrice(App& app, int i, bool first, double from, double to) {
  if (i < 1 || i > app.pf.AktienAnzahl) return 0;
  Database& db = app.db;
  db.ExecSql("select * from kurs where aktieid = " + SqlInt(app.pf.Aktien[i].AktieID) +
             " and aktkurszeit >= " + SqlDateTime(from) + " and aktkurszeit < " +
             SqlDateTime(to) +
             (first ? " order by aktkurszeit limit 1" : " order by aktkurszeit desc limit 1"));
  db.FetchResult();
  if (db.RowCount() != 1) return 0;
  return db.FieldReal(first ? "Vortag" : "AktKurs");
}

double MondayOf(double day) { return day - (DayOfWeek(day) + 5) % 7; }

// Sum over the depot of price(k) x Stueck x Faktor, watched holdings included.
template <typename Price>
double DepotValue(App& app, Price price) {
  double sum = 0;
  for (int k = 1; k <= app.pf.AktienAnzahl; ++k) {
    const TAktie& a = app.pf.Aktien[k];
    sum += price(k) * a.Stueck * a.Faktor;
  }
  return sum;
}

template <typename Price>
std::string DepotLine(App& app, Price price) {
  const double a = DepotValue(app, [&](int k) { return price(k, true); });
  const double b = DepotValue(app, [&](int k) { return price(k, false); });
  return FigureLine(CalcAenderung(a, b), b - a);
}

std::string HoldingLine(const TAktie& a, double first, double last) {
  const double f = a.Faktor, s = a.Stueck;
  return FigureLine(CalcAenderung(first, last), last * f * s - first * f * s);
}

}  // namespace

double MonatsPerf(App& app, int i, bool first, double d) {
  int y, m, day;
  DecodeDate(d, y, m, day);
  const double from = EncodeDate(y, m, 1);
  const double to = m == 12 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, m + 1, 1);
  return PeriodPrice(app, i, first, from, to);
}

double JahresPerf(App& app, int i, bool first, double d) {
  int y, m, day;
  DecodeDate(d, y, m, day);
  return PeriodPrice(app, i, first, EncodeDate(y, 1, 1), EncodeDate(y + 1, 1, 1));
}

// The week is the ISO week of ShownDay, matched within the calendar year of
// ShownDay with weeks counted from the Monday of the week of 4 January. Days
// that this count puts into another week than their ISO week (the first days
// of January that belong to the previous year's last week, the last days of
// December that belong to the next year's first week) find no quotes.
double WochenPerf(App& app, int i, bool first) {
  const double day = std::floor(app.pf.ShownDay);
  int y, m, d;
  DecodeDate(day, y, m, d);
  const double jan1 = EncodeDate(y, 1, 1), nextJan1 = EncodeDate(y + 1, 1, 1);
  const double week1 = MondayOf(EncodeDate(y, 1, 4));
  const int yearWeek = day < week1 ? 0 : static_cast<int>((day - week1) / 7) + 1;
  double from = jan1, to = jan1;
  if (yearWeek == IsoWeek(day)) {
    from = std::max(MondayOf(day), jan1);
    to = std::min(MondayOf(day) + 7, nextJan1);
  }
  return PeriodPrice(app, i, first, from, to);
}

std::string FigureLine(double percent, double money) {
  return SignedStr(percent, 8, 2) + "%" + SignedStr(money, 11, 2) + " EUR";
}

void AktienInfo(App& app, int i) {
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
  row(1, "Abweichung von H\x94" "chstkurs:",
      FigureLine(CalcAenderung(h, k), k * f * s - h * f * s));
  row(2, "Abweichung von Tiefstkurs:", FigureLine(CalcAenderung(t, k), k * f * s - t * f * s));
  row(3, "Differenz Hoch-Tiefstkurs:", FigureLine(CalcAenderung(t, h), h * f * s - t * f * s));

  const double shown = app.pf.ShownDay;
  row(5, "Aktie-Monats-Performance :",
      HoldingLine(a, MonatsPerf(app, i, true, shown), MonatsPerf(app, i, false, shown)));
  row(6, "Aktie-Wochen-Performance :",
      HoldingLine(a, WochenPerf(app, i, true), WochenPerf(app, i, false)));
  row(8, "Depot-Monats-Performance :",
      DepotLine(app, [&](int p, bool first) { return MonatsPerf(app, p, first, shown); }));
  row(9, "Depot-Wochen-Performance :",
      DepotLine(app, [&](int p, bool first) { return WochenPerf(app, p, first); }));
  con.WriteHot(2, 11, "M^ Monats\x81" "bersicht, E^s^c^ zur\x81" "ck", cfg.COLORKAUFENHI);

  con.DiscardTypeAhead();
  const Key key = con.ReadKey();
  con.CloseWindow();
  if (AsciiUpper(static_cast<char>(key.ch)) == 'M') Monatsuebersicht(app);
}

void Monatsuebersicht(App& app) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  int year, m, d;
  DecodeDate(app.pf.ShownDay, year, m, d);

  con.OpenCenteredWindow(55, 16, 0, cfg.COLORKAUFEN,
                         "[Monats\x81" "bersicht " + std::to_string(year) + "]");
  for (int month = 1; month <= 12; ++month) {
    const double first = EncodeDate(year, month, 1);
    con.WriteAt(2, month, kMonthNames[month], cfg.COLORKAUFENHI);
    con.WriteAt(12, month,
                DepotLine(app, [&](int k, bool f) { return MonatsPerf(app, k, f, first); }),
                cfg.COLORKAUFEN);
  }
  const double jan1 = EncodeDate(year, 1, 1);
  con.WriteAt(2, 13, "Jahresperf", cfg.COLORKAUFENHI);
  con.WriteAt(12, 13, DepotLine(app, [&](int k, bool f) { return JahresPerf(app, k, f, jan1); }),
              cfg.COLORKAUFEN);
  con.WriteAt(2, 15, "Weiter mit beliebiger Taste", cfg.COLORKAUFEN);
  con.WaitKey();
  con.CloseWindow();
}

}  // namespace zintra
