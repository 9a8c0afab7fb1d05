/*
 * Turns the portfolio into the export texts: report, HTML page, list, CSV table, SQL script and
 * short list. All but the SQL script go through ReportedPositions, which leaves out watched
 * holdings and repeated symbols; the script writes every row. The functions only read the
 * portfolio and return a string, and the umlauts written here are CP850 codes, so writing the file
 * and converting it is left to the caller.
 */
#include "export/export_formats.h"

#include <algorithm>
#include <cmath>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/version.h"
#include "portfolio/aktie_columns.h"
#include "portfolio/figures.h"
#include "portfolio/model.h"
#include "portfolio/sql_text.h"

namespace zintra {

namespace {

constexpr const char* kCrLf = "\r\n";
// Indexed directly by DayOfWeek, with 1 for Sunday; the empty entry fills index 0.
const char* const kEnglishWeekdays[8] = {"",         "Sunday",   "Monday", "Tuesday",
                                         "Wednesday", "Thursday", "Friday", "Saturday"};

void Line(std::string& out, std::string_view text) {
  out += text;
  out += kCrLf;
}

std::string Money(double value) { return RealStr(value, 0, 2); }

// The coloured sign in front of a change in the HTML page.
std::string HtmlSigned(double value) {
  // The value is tested before rounding, so 0.001 counts as a gain although two decimals show it
  // as zero.
  if (value > 0) return "<font color=\"#009f00\">+" + Money(value);
  if (value == 0) return "<font color=\"#009f00\">&plusmn;" + Money(value);
  return "<font color=\"#ee0000\">" + Money(value);
}

// A CSV field; inner double quotes are doubled so that a name with a quote
// does not shift the following fields.
std::string CsvField(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// The import file's numbers carry every digit, so that the file loads back
// into exactly the rows it came from.
std::string ImportFileNumber(AktieNumber, double value) { return ShortestStr(value); }

// Passes 0 where ZinToMy passes the holding's DepotID, so the line does not name the depot the row
// came from.
std::string SqlLine(const TAktie& a) { return AktieInsertSql(a, 0, ImportFileNumber) + ";"; }

// Hides what the owner holds and paid: one share, bought today at the current price, without fees
// or dividend. Name, WKN and market prices stay. It works on a copy, so the portfolio keeps its
// figures.
TAktie DiscreetCopy(const TAktie& a, double today) {
  TAktie c = a;
  c.Stueck = 1;
  c.KaufKurs = a.AktKurs;
  c.Gebuehr1 = c.Gebuehr2 = c.Gebuehr3 = c.Dividende = 0;
  c.KaufDatum = today;
  return c;
}

void AsciiHolding(std::string& out, const TAktie& a) {
  const std::string w = a.Waehrung + " ";
  Line(out, "Name      : " + a.Name);
  Line(out, "WKN       : " + a.WKN + "." + a.Boerse);
  Line(out, "Kaufdatum : " + DateDe(a.KaufDatum));
  Line(out, "Kaufkurs  : " + w + Money(a.KaufKurs));
  Line(out, "Kursdatum : " + DateTimeDe(a.AktKursZeit));
  Line(out, "Kurs      : " + w + Money(a.AktKurs));
  Line(out, "Vortag    : " + w + Money(a.Vortag) + " " + SignedStr(CalcAenderungVortag(a), 0, 2) + "%");
  Line(out, "Handelsvol: " + GroupedVolume(a.HandelsVolumen));
  // The literal is split after \x94 because "c" is a hex digit too and would be read as part of
  // the escape.
  Line(out, "H\x94" "chstkurs: " + w + Money(a.HoechstKurs) + " am: " +
                DateTimeDe(a.HoechstKursZeit));
  Line(out, "Tiefstkurs: " + w + Money(a.TiefstKurs) + " am: " + DateTimeDe(a.TiefstKursZeit));
  Line(out, "W\x84hrung   : 1 " + a.Waehrung + " = " + RealStr(a.Faktor, 0, 6) + " EUR");
}

// Two table rows per holding, six columns wide: the first has the WKN cell and a name cell
// spanning five, the second six cells. A column added to one row must be added to the other and to
// the blank row in HtmlPage. Texts from the holding pass through HtmlText, since a "<" or "&" in a
// name would break the markup.
void HtmlHolding(std::string& out, const TAktie& a) {
  Line(out, "<tr bgcolor=\"#eeeeee\" color=\"00ff00\">");
  Line(out, "<td><b><font color=\"#0000ee\">" + HtmlText(a.WKN + "." + a.Boerse) +
                "</font></b></td><td nowrap colspan=5><font color=\"#000000\"><b>" + HtmlText(a.Name) +
                "</b></font></td></tr>");
  Line(out, "<tr align=center valign=top>");
  Line(out, "<td nowrap>Letzte Notierung");
  Line(out, "<br>");
  Line(out, DateTimeDe(a.AktKursZeit) + "</td>");
  Line(out, "<td nowrap>Kurs<br> " + HtmlText(a.Waehrung) + " " + Money(a.AktKurs) + "</td>");
  const double d = CalcAenderungVortag(a);
  Line(out, "<td nowrap>Vortag, &Auml;nderung<br>" + Money(a.Vortag) + ", " + HtmlSigned(d) +
                "%</font></td>");
  Line(out, "<td nowrap>Kursspanne<br>" + Money(a.TagTief) + " - " + Money(a.TagHoch) + "</td>");
  Line(out, "<td nowrap>Volumen<br>" + std::to_string(a.HandelsVolumen) + "</td>");
  Line(out, "<td nowrap>Kaufkurs, &Auml;nderung<br>" + Money(a.KaufKurs) + ", " +
                HtmlSigned(CalcGewinnProzent(a)) + "%</td>");
  Line(out, "</tr>");
}

// The columns add up to the 71 dashes of ListeText: a six-character WKN, a blank and 34 of the
// name make 41, then 10 + 1 + 10 + 1 + 7 + 1 = 30. A change of width here needs the heading and
// the dashes changed as well.
std::string ListeLine(const TAktie& a) {
  std::string s = Cut(a.Name, 34);
  if (!a.WKN.empty()) s = a.WKN + " " + s;
  // The test is needed because size() is unsigned: for a longer text, 41 - s.size() would wrap to
  // a huge count.
  if (s.size() < 41) s.append(41 - s.size(), ' ');
  return s + RealStr(a.AktKurs, 10, 2) + " " + RealStr(a.Vortag, 10, 2) + " " +
         SignedStr(CalcAenderungVortag(a), 7, 2) + "%";
}

}  // namespace

// Returns positions in pf.Aktien, not copies, so the result holds only until the table is sorted
// or reloaded.
Positions ReportedPositions(const Portfolio& pf) {
  // A watched holding is passed over before it can take its pair, so an
  // owned holding of the same symbol further down is still reported.
  return FirstPerSymbol(pf, TablePositions(pf), [](const TAktie& a) { return a.Beobachten == 0; });
}

std::string AsciiReport(const Portfolio& pf) {
  std::string out;
  for (int i : ReportedPositions(pf)) {
    AsciiHolding(out, pf.Aktien[i]);
    if (i != pf.AktienAnzahl) Line(out, "---");
  }
  return out;
}

// set only chooses the head line; it must be the set the file is written in, or the browser
// misreads the umlauts.
std::string HtmlPage(const Portfolio& pf, Zeichensatz set) {
  std::string out;
  Line(out, set == Zeichensatz::Utf8
                ? "<html><head><meta charset=\"utf-8\"><title>MyZintra Kurse</title></head>"
                : "<html><head><title>MyZintra Kurse</title></head>");
  Line(out, "<body bgcolor=\"ffffff\">");
  Line(out, "<b><font color=\"#ee0000\">" + std::string(kBanner) + " Kurse</font></b><p>");
  Line(out, "<table border=1 cellpadding=2 cellspacing=0>");
  for (int i : ReportedPositions(pf)) {
    HtmlHolding(out, pf.Aktien[i]);
    if (i != pf.AktienAnzahl) Line(out, "<tr><td colspan=6>&nbsp</td></tr>");
  }
  Line(out, "</table></body></html>");
  return out;
}

// now is passed in, so weekday, date and time in the heading belong to the same moment.
std::string ListeText(const Portfolio& pf, double now) {
  std::string out;
  Line(out, std::string(kEnglishWeekdays[DayOfWeek(now)]) + ", " + DateDe(now) + " " +
                TimeHMS(now));
  Line(out, StrOfChar('-', 71));
  Line(out, "WKN    Name" + StrOfChar(' ', 36) + "Kurs     Vortag     Diff");
  for (int i : ReportedPositions(pf)) Line(out, ListeLine(pf.Aktien[i]));
  Line(out, StrOfChar('-', 71));
  Line(out, "Ver\x84nderung Vortag: " + SignedStr(SumAenderungVortag(pf), 0, 2) + "%");
  return out;
}

std::string CsvTable(const Portfolio& pf, CsvForm form) {
  const bool german = form == CsvForm::Deutsch;
  // The German form has the comma as decimal sign, so its fields are separated by semicolons:
  // 12.50 becomes "12,50".
  const std::string sep = german ? ";" : ",";
  const auto money = [german](double value) {
    std::string text = Money(value);
    if (german) std::replace(text.begin(), text.end(), '.', ',');
    return CsvField(text);
  };
  std::string out;
  Line(out,
       "\"Name\"" + sep + "\"WKN\"" + sep + "\"Kurs Euro\"" + sep + "\"Vortag\"" + sep + "\"Handelsvol\"");
  for (int i : ReportedPositions(pf)) {
    const TAktie& a = pf.Aktien[i];
    // Faktor is the value of one currency unit in euros: 100.00 at a Faktor of 0.9 is written as
    // 90.00. The volume is a count and is not converted.
    Line(out, CsvField(a.Name) + sep + CsvField(a.WKN + "." + a.Boerse) + sep + money(a.AktKurs * a.Faktor) +
                  sep + money(a.Vortag * a.Faktor) + sep + CsvField(std::to_string(a.HandelsVolumen)));
  }
  return out;
}

// Covers the whole table from 1 to AktienAnzahl, watched holdings included, since the file is
// meant to load back. The character-set statement must come before the first insert to apply to
// its texts; today matters only when discreet is set.
std::string SqlScript(const Portfolio& pf, bool discreet, double today, Zeichensatz set) {
  std::string out;
  if (set == Zeichensatz::Utf8) Line(out, std::string(kUtf8ScriptNames) + ";");
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    const TAktie& a = pf.Aktien[i];
    Line(out, SqlLine(discreet ? DiscreetCopy(a, today) : a));
  }
  return out;
}

// One line without a line end, each entry followed by a blank. Names are cut to four characters,
// so "Siemens" appears as "SIEM", with the change to one decimal right behind it.
std::string SmsList(const Portfolio& pf) {
  std::string out;
  for (int i : ReportedPositions(pf)) {
    const TAktie& a = pf.Aktien[i];
    out += AsciiUpper(Cut(a.Name, 4)) + SignedStrTrim(CalcAenderungVortag(a), 1, 1) + " ";
  }
  return out;
}

// No volume shows as an empty text rather than as 0.
std::string GroupedVolume(long long value) { return value == 0 ? "" : GroupThousands(value); }

// A time part of exactly midnight counts as no time given, and only the date is shown.
std::string DateTimeDe(double dt) {
  int h, m, s;
  DecodeTime(dt, h, m, s);
  if (h == 0 && m == 0 && s == 0) return DateDe(dt);
  return DateDe(dt) + " " + TimeHMS(dt);
}

}  // namespace zintra
