/*
 * Loads a depot, looks up period prices and stores quotes with separate statements for each
 * holding. LoadAktien fills the holdings first, then asks DayQuote for each one and HighAndLow
 * only where a quote was found. The month, year and week functions just work out a time range and
 * leave the query to PeriodPrice. Results are read out of db before the next statement is sent.
 */
#include "support/per_holding.h"

#include <algorithm>
#include <cmath>

#include "base/dates.h"
#include "storage/load.h"
#include "storage/quote_import.h"

namespace zintra::per_holding {

namespace {

bool DayQuote(Database& db, TAktie& a, double day) {
  const std::string id = SqlInt(a.AktieID);
  db.ExecSql("select * from kurs where aktieid = " + id + " and " + DayRangeSql("aktkurszeit", day) +
             " order by aktkurszeit desc, kursid desc limit 1");
  db.FetchResult();
  if (db.RowCount() != 1) return false;
  FillDayQuote(db, a);
  return true;
}

// Called only after DayQuote found a row, so the first select has one too and needs no check. Of
// equal highs the largest KursID wins, of equal lows the smallest.
void HighAndLow(Database& db, TAktie& a) {
  const std::string id = SqlInt(a.AktieID);
  db.ExecSql("select aktkurszeit, taghoch from kurs where aktieid = " + id +
             " order by taghoch desc, kursid desc limit 1");
  db.FetchResult();
  a.HoechstKurs = db.FieldReal("TagHoch");
  a.HoechstKursZeit = db.FieldDateTime("AktKursZeit");
  db.ExecSql("select aktkurszeit, tagtief from kurs where aktieid = " + id +
             " and tagtief > 0 order by tagtief, kursid limit 1");
  db.FetchResult();
  if (db.RowCount() == 1) {
    a.TiefstKurs = db.FieldReal("TagTief");
    a.TiefstKursZeit = db.FieldDateTime("AktKursZeit");
  } else {
    // Without a low above 0 only the time is set; TiefstKurs keeps what it had.
    a.TiefstKursZeit = Now();
  }
}

double PeriodPrice(Database& db, const TAktie& a, bool first, double from, double to) {
  db.ExecSql("select * from kurs where aktieid = " + SqlInt(a.AktieID) +
             " and " + TimeRangeSql("aktkurszeit", from, to) +
             (first ? " order by aktkurszeit, kursid limit 1"
                    : " order by aktkurszeit desc, kursid desc limit 1"));
  db.FetchResult();
  if (db.RowCount() != 1) return 0;
  return db.FieldReal(first ? "Vortag" : "AktKurs");
}

// DayOfWeek counts from Sunday = 1, so Monday gives (2 + 5) % 7 = 0 days back and Sunday 6.
double MondayOf(double day) { return day - (DayOfWeek(day) + 5) % 7; }

}  // namespace

void LoadAktien(Database& db, Portfolio& pf, int n) {
  pf.CurrentDepot = n;
  pf.ClearAktien();
  // Ties in the order written out, as the set-based load writes them.
  db.ExecSql("select * from aktie where depotid = " + SqlInt(n) + " order by symbol,boerse,aktieid");
  db.FetchResult();
  for (; !db.AtEnd(); db.NextRow()) FillHolding(db, pf.AddAktie());

  db.ExecSql(
      "select min(aktkurszeit) as MinDate from aktie left join kurs using (aktieid) where depotid "
      "= " +
      SqlInt(n));
  db.FetchResult();
  double minDate = 0;
  auto text = db.FieldText("MinDate");
  // The minimum is null for a depot without holdings or quotes; today then stands in.
  pf.MinDate = text && ParseIsoDateTime(*text, minDate) ? minDate : Today();
  for (int i = 1; i <= pf.AktienAnzahl; ++i)
    if (DayQuote(db, pf.Aktien[i], pf.ShownDay)) HighAndLow(db, pf.Aktien[i]);
}

double MonatsPerf(Database& db, const TAktie& a, bool first, double d) {
  int y, m, day;
  DecodeDate(d, y, m, day);
  const double from = EncodeDate(y, m, 1);
  // December ends at January 1 of the next year, as there is no month 13.
  const double to = m == 12 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, m + 1, 1);
  return PeriodPrice(db, a, first, from, to);
}

double JahresPerf(Database& db, const TAktie& a, bool first, double d) {
  int y, m, day;
  DecodeDate(d, y, m, day);
  return PeriodPrice(db, a, first, EncodeDate(y, 1, 1), EncodeDate(y + 1, 1, 1));
}

double WochenPerf(Database& db, const TAktie& a, bool first, double shownDay) {
  const double day = std::floor(shownDay);
  int y, m, d;
  DecodeDate(day, y, m, d);
  const double jan1 = EncodeDate(y, 1, 1), nextJan1 = EncodeDate(y + 1, 1, 1);
  // January 4 lies in ISO week 1 of its year by definition.
  const double week1 = MondayOf(EncodeDate(y, 1, 4));
  const int yearWeek = day < week1 ? 0 : static_cast<int>((day - week1) / 7) + 1;
  // Days whose ISO week belongs to the neighbouring year get 0: 30.12.2002 is week 53 counted
  // within 2002, but ISO week 1.
  if (yearWeek != IsoWeek(day)) return 0;
  // The week is cut at the turn of the year: for 1.1.2003 it runs from January 1, not Monday,
  // December 30, up to January 6.
  return PeriodPrice(db, a, first, std::max(MondayOf(day), jan1),
                     std::min(MondayOf(day) + 7, nextJan1));
}

void StoreKurse(Database& db, const Portfolio& pf) {
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    const TAktie& a = pf.Aktien[i];
    const std::string id = SqlInt(a.AktieID);
    // Clears future quotes of all holdings before the lookup; such a row would otherwise count as
    // the latest and block the import below.
    db.ExecSql("delete from kurs where aktkurszeit > " + SqlDateTime(Now()) + ";");
    db.ExecSql("select * from kurs where aktieid = " + id + " order by aktkurszeit desc limit 1");
    db.FetchResult();
    if (db.RowCount() != 1) {
      db.ExecSql("insert into kurs values " + KursRowValues(a));
      continue;
    }
    // Compared in seconds; a stored quote of the same or a later time wins and the new one is
    // skipped.
    if (Seconds(db.FieldDateTime("AktKursZeit")) >= Seconds(a.AktKursZeit)) continue;
    // The new row replaces all quotes of its day; one transaction keeps the delete from standing
    // without the insert.
    InTransaction(db, [&] {
      db.ExecSql("delete from kurs where aktieid= " + id + " and " + DayRangeSql("AktKursZeit", a.AktKursZeit));
      db.ExecSql("insert into kurs values " + KursRowValues(a));
    });
  }
}

}  // namespace zintra::per_holding
