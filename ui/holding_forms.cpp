#include "ui/holding_forms.h"

#include <functional>
#include <vector>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "console/boxes.h"
#include "console/field_editor.h"
#include "storage/holding_store.h"
#include "ui/box_colors.h"
#include "ui/session.h"

namespace zintra {

namespace {

constexpr int kFieldColumn = 14;

struct FormField {
  int row;
  int length;
};

// Writes a field's text over the whole field in the edit colour.
void ShowField(Session& app, const FormField& f, const std::string& text) {
  std::string shown = Cut(text, static_cast<size_t>(f.length));
  shown.resize(static_cast<size_t>(f.length), ' ');
  app.con.WriteAt(kFieldColumn, f.row, shown, app.cfg.EditColor);
}

// Runs the fields until the user saves (true) or cancels with Esc (false).
// take(field, text, edited) is called with the text of every field that is
// left other than by Esc, before the next field is chosen; edited tells
// whether the user changed the text the field showed.
bool RunFields(Session& app, const std::vector<FormField>& fields,
               const std::function<void(int, const std::string&, bool)>& take) {
  const int count = static_cast<int>(fields.size());
  int f = 0;
  for (;;) {
    const std::string before = TrimRight(app.con.ReadScreen(kFieldColumn, fields[f].row, fields[f].length));
    std::string text = EditField(
        app.con, app.ed, {.x = kFieldColumn, .y = fields[f].row, .length = fields[f].length, .attr = app.cfg.EditColor});
    if (app.ed.FormLeave && !app.ed.FormSave) return false;
    const char terminator = text.empty() ? 0 : text.back();
    if (!text.empty()) text.pop_back();
    take(f, text, text != before);
    if (app.ed.FormSave) return true;
    if (terminator == field_end::kPrevious)
      f = (f + count - 1) % count;
    else if (terminator == field_end::kNext || terminator == field_end::kEnter)
      f = (f + 1) % count;
  }
}

// A number field: the value is taken and the field rewritten only when the
// user changed the text and it is a number; a field only passed keeps the
// stored value, which it may show rounded.
void TakeReal(Session& app, const FormField& f, const std::string& text, bool edited, int decimals,
              double& value, bool zeroIsOne = false) {
  if (!edited) return;
  RealResult r = StrToReal(text);
  if (!r.ok) return;
  value = zeroIsOne && r.value == 0 ? 1 : r.value;
  ShowField(app, f, RealStr(value, 10, decimals));
}

// A date field the user changed: rewritten with the normalised date (blank
// when invalid); the value changes only for a valid date.
void TakeDate(Session& app, const FormField& f, const std::string& text, bool edited, double& value) {
  if (!edited) return;
  const std::string norm = NormDate(text);
  ShowField(app, f, norm);
  double d = 0;
  if (!norm.empty() && ParseDateDe(norm, d)) value = d;
}

enum AktieField { kWKN, kSymbol, kBoerse, kName, kKaufKurs, kWaehrung, kKaufDatum, kStueck,
                  kGebuehr1, kGebuehr2, kGebuehr3, kDividende, kBeobachten, kAktieFields };

// A line of the holding form: its label, the field's length, and the hint
// right of the field.
struct FormLine {
  const char* label;
  int length;
  const char* hint;
  int hintColumn;
};

const FormLine kAktieLines[kAktieFields] = {
    {"       WKN:", 10, "Deutsche Wertpapierkennummer", 25},
    {"    Symbol:", 10, "USA Symbol", 25},
    {"     B\x94rse:", 3, "F=Frankfurt, BE=Berlin, DFK=Fond, USA Werte leer lassen", 18},
    {"      Name:", 60, nullptr, 0},
    {"St\x81" "ckpreis:", 10, nullptr, 0},
    {"   W\x84hrung:", 3, "f\x81r USA Werte USD", 18},
    {"     Datum:", 10, "Kaufdatum", 25},
    {" St\x81" "ckzahl:", 10, nullptr, 0},
    {"   Geb\x81hr1:", 10, "EUR", 25},
    {"   Geb\x81hr2:", 10, "% vom Kaufpreis", 25},
    {"   Geb\x81hr3:", 10, "EUR", 25},
    {" Dividende:", 10, "EUR", 25},
    {"Beobachten:", 1, "Strg-Enter oder Alt-S speichern, Esc = Abbruch", 27},
};

std::string FieldValue(const TAktie& a, int field) {
  switch (field) {
    case kWKN: return a.WKN;
    case kSymbol: return a.Symbol;
    case kBoerse: return a.Boerse;
    case kName: return a.Name;
    case kKaufKurs: return RealStr(a.KaufKurs, 10, 2);
    case kWaehrung: return a.Waehrung;
    case kKaufDatum: return DateDe(a.KaufDatum);
    case kStueck: return RealStr(a.Stueck, 10, 2);
    case kGebuehr1: return RealStr(a.Gebuehr1, 10, 2);
    case kGebuehr2: return RealStr(a.Gebuehr2, 10, 5);
    case kGebuehr3: return RealStr(a.Gebuehr3, 10, 2);
    case kDividende: return RealStr(a.Dividende, 10, 2);
    default: return JNStr(a.Beobachten);
  }
}

void TakeAktieField(Session& app, const FormField& f, int field, const std::string& text, bool edited,
                    TAktie& a) {
  switch (field) {
    case kWKN: a.WKN = Cut(text, kLenWKN); break;
    case kSymbol: a.Symbol = Cut(text, kLenSymbol); break;
    case kName: a.Name = Cut(text, kLenName); break;
    case kBoerse:
      a.Boerse = Cut(AsciiUpper(text), kLenBoerse);
      ShowField(app, f, a.Boerse);
      break;
    case kWaehrung:
      a.Waehrung = Cut(NationalUpper(text), kLenWaehrung);
      ShowField(app, f, a.Waehrung);
      break;
    case kKaufKurs: TakeReal(app, f, text, edited, 2, a.KaufKurs); break;
    case kStueck: TakeReal(app, f, text, edited, 2, a.Stueck, true); break;
    case kGebuehr1: TakeReal(app, f, text, edited, 2, a.Gebuehr1); break;
    case kGebuehr2: TakeReal(app, f, text, edited, 5, a.Gebuehr2); break;
    case kGebuehr3: TakeReal(app, f, text, edited, 2, a.Gebuehr3); break;
    case kDividende: TakeReal(app, f, text, edited, 2, a.Dividende); break;
    case kKaufDatum: TakeDate(app, f, text, edited, a.KaufDatum); break;
    default: {
      const std::string jn = AsciiUpper(text);
      if (jn == "J") a.Beobachten = 1;
      if (jn == "N") a.Beobachten = 0;
      ShowField(app, f, JNStr(a.Beobachten));
    }
  }
}

void ShowFullError(Session& app) {
  ErrorBoxLayout box;
  box.width = 50;
  box.height = 4;
  box.texts.push_back(
      {.y = 1, .text = "Das Depot ist voll: h\x94" "chstens " + std::to_string(kMaxAktien) + " Aktien"});
  ErrorBox(app.con, BoxColorsOf(app.cfg), box);
}

// The form on holding pos, or on a new one when buying; true when saved.
bool RunAktieForm(Session& app, int pos, bool buying) {
  Portfolio& pf = app.pf;
  const TConfig& cfg = app.cfg;

  Console& con = app.con;
  con.OpenCenteredWindow(75, 14, 0, cfg.COLORKAUFEN,
                         buying ? "[Aktie kaufen]" : "[Aktie \x84ndern]");
  std::vector<FormField> fields;
  for (int k = 0; k < kAktieFields; ++k) {
    const FormLine& line = kAktieLines[k];
    const FormField f{k + 1, line.length};
    fields.push_back(f);
    con.WriteAt(2, f.row, line.label, cfg.COLORKAUFEN);
    ShowField(app, f, "");
    if (line.hint)
      con.WriteAt(line.hintColumn, f.row, line.hint, k == kBeobachten ? cfg.COLORKAUFENHI : cfg.COLORKAUFEN);
  }

  // A new holding joins the table only when it is saved: until then the
  // main screen beneath the form (drawn anew on a resize) does not show it.
  TAktie bought;
  if (buying) {
    bought.Faktor = 1;
    bought.KaufDatum = Today();
    bought.Gebuehr1 = cfg.GEBUEHR1;
    bought.Gebuehr2 = cfg.GEBUEHR2;
    bought.Gebuehr3 = cfg.GEBUEHR3;
    bought.Waehrung = Cut(cfg.WAEHRUNG, kLenWaehrung);
  }
  TAktie& a = buying ? bought : pf.Aktien[pos];
  for (int k = 0; k < kAktieFields; ++k) ShowField(app, fields[k], FieldValue(a, k));
  const TAktie kept = a;

  const bool saved = RunFields(app, fields, [&](int k, const std::string& text, bool edited) {
    TakeAktieField(app, fields[k], k, text, edited, a);
  });
  if (!saved) {
    a = kept;
    con.CloseWindow();
    return false;
  }

  if (a.Stueck == 0) a.Stueck = 1;
  a.DepotID = pf.CurrentDepot;
  if (buying) {
    a.AktieID = InsertAktieRow(app.db, a, pf.CurrentDepot);
    pf.AddAktie() = a;
  } else {
    UpdateAktieColumns(app.db, kept, a, pf.CurrentDepot);
  }
  con.CloseWindow();
  return true;
}

}  // namespace

bool BuyAktie(Session& app) {
  if (app.pf.AktienAnzahl >= kMaxAktien) {
    ShowFullError(app);
    return false;
  }
  return RunAktieForm(app, 0, true);
}

void EditAktie(Session& app, int pos) {
  if (pos >= 1 && pos <= app.pf.AktienAnzahl) RunAktieForm(app, pos, false);
}

bool SellAktie(Session& app, int pos) {
  Portfolio& pf = app.pf;
  if (pos < 1 || pos > pf.AktienAnzahl) return false;
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  TAktie& a = pf.Aktien[pos];

  double count = a.Stueck, proceeds = 0, date = pf.ShownDay;
  const std::vector<FormField> fields = {{4, 10}, {5, 10}, {6, 10}};
  con.OpenCenteredWindow(55, 10, 0, cfg.COLORKAUFEN, "[Aktie-Verkaufen]");
  const char* const labels[] = {"       WKN:", "      Name:", "     St\x81" "ck:", "     Erl\x94s:", "     Datum:"};
  for (int k = 0; k < 5; ++k) con.WriteAt(2, k + 2, labels[k], cfg.COLORKAUFEN);
  con.WriteAt(kFieldColumn, 2, a.WKN, cfg.COLORKAUFENHI);
  con.WriteAt(kFieldColumn, 3, Cut(a.Name, 40), cfg.COLORKAUFENHI);
  con.WriteAt(25, 5, "EUR", cfg.COLORKAUFEN);
  con.WriteAt(2, 9, "Strg-Enter oder Alt-S speichern, Esc = Abbruch", cfg.COLORKAUFENHI);
  ShowField(app, fields[0], RealStr(count, 10, 2));
  ShowField(app, fields[1], "");
  ShowField(app, fields[2], DateDe(date));

  // Passing the count field sells the exact stored count, not the one shown rounded.
  const bool saved = RunFields(app, fields, [&](int k, const std::string& text, bool edited) {
    if (k == 0) TakeReal(app, fields[0], text, edited, 2, count);
    if (k == 1) TakeReal(app, fields[1], text, edited, 2, proceeds);
    if (k == 2) TakeDate(app, fields[2], text, edited, date);
  });
  if (saved) StoreSale(app.db, a, count, proceeds, date);
  con.CloseWindow();
  return saved;
}

}  // namespace zintra
