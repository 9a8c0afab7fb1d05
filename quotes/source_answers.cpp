/*
 * Turns the body of one quote source's response into checked numbers and texts. ReadAnswer and
 * ReadFactorAnswer collect field names and paths in a Wanted list, let ReadFields extract them and
 * turn away error answers, then convert the values by their position in that list. The first check
 * that fails ends the reading with a message in *err, and the caller's result is written only
 * after the last check has passed. Nothing is remembered between calls, and the current time comes
 * in as an argument.
 */
#include "quotes/source_answers.h"

#include <cmath>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "portfolio/model.h"
#include "quotes/answer_extract.h"
#include "quotes/answer_values.h"

namespace zintra {

namespace {

// The code page has no en dash; the hyphen stands for it.
constexpr std::string_view kDash = " - ";
// Date-times count in days, so this is one hour: the lead over now that ReadTime still accepts.
constexpr double kHourAhead = 1.0 / 24;
constexpr double kJumpPercent = 50;

const char* FormatName(SourceFormat f) {
  switch (f) {
    case SourceFormat::kJson: return "JSON";
    case SourceFormat::kCsv: return "CSV";
    case SourceFormat::kXml: return "XML";
    case SourceFormat::kHtml: return "HTML";
    case SourceFormat::kKlassisch: return "klassisch";
  }
  return "";
}

// The field names as the file writes them, and their paths.
struct Wanted {
  // Both vectors grow together in Add, so the position of an Add call is also the index of its
  // text in FieldTexts. Moving an Add call means renumbering the v[...] reads that follow.
  std::vector<const char*> names;
  std::vector<std::string> paths;
  void Add(const char* name, std::string path) {
    names.push_back(name);
    paths.push_back(std::move(path));
  }
};

bool ExtractByFormat(const QuoteSource& s, std::string_view body, const std::vector<std::string>& paths,
                     FieldTexts* out, std::string* err) {
  switch (s.format) {
    case SourceFormat::kJson: return ExtractJson(body, paths, out, err);
    case SourceFormat::kXml: return ExtractXml(body, paths, out, err);
    case SourceFormat::kHtml: return ExtractHtml(body, paths, out, err);
    case SourceFormat::kCsv: return ExtractCsv(body, paths, s.trenner, out, err);
    case SourceFormat::kKlassisch: break;
  }
  *err = "FORMAT klassisch liest der alte Leser";
  return false;
}

// A field the source does not name has no value (an empty JSON Pointer
// would be the whole body).
bool Extract(const QuoteSource& s, std::string_view body, const std::vector<std::string>& paths,
             FieldTexts* out, std::string* err) {
  if (!ExtractByFormat(s, body, paths, out, err)) return false;
  // Indexing by path relies on the extractor having filled one entry per path, in the same order.
  for (size_t i = 0; i < paths.size(); ++i)
    if (paths[i].empty()) (*out)[i].reset();
  return true;
}

// A value the source writes for "none" counts as absent.
bool Present(const QuoteSource& s, const std::optional<std::string>& v) {
  if (!v || Trim(*v).empty()) return false;
  // Entries are compared exactly with the trimmed value: if "N/A" is listed, " N/A " counts as
  // absent but "n/a" does not.
  for (const auto& empty : s.leerwerte)
    if (Trim(*v) == empty) return false;
  return true;
}

std::string Shown(std::string_view utf8) { return Utf8ToCp850IfUtf8(VisibleControls(Cut(utf8, 300))); }

// The body read by its format, the error fields first: an error answer is
// named in the source's own words, with the HTTP status when it was no 200.
bool ReadFields(const QuoteSource& s, std::string_view body, int httpStatus, Wanted wanted,
                FieldTexts* values, std::string* err) {
  // Both 0 and 200 leave status empty, so such an answer is judged by its body alone.
  const std::string status = httpStatus != 0 && httpStatus != 200 ? "HTTP " + std::to_string(httpStatus) : "";
  size_t first = wanted.paths.size();
  // The error paths go behind the wanted ones, from index first on. Wanted comes in by value, so
  // the caller's own list keeps its length.
  for (const auto& f : s.fehler) wanted.Add("FEHLER", f);
  std::string why;
  if (!Extract(s, body, wanted.paths, values, &why)) {
    // Picks the most telling message. A web page sent by a CSV source gives "HTML-Seite statt
    // CSV"; an empty body gives the extractor's reason; with an HTTP error the body's words stand
    // alone behind the status, as in "HTTP 404 - No data found"; otherwise the reason comes first
    // and the body's words after it.
    std::string words = BodyInOwnWords(body);
    if (words == "HTML-Seite" && s.format != SourceFormat::kHtml && s.format != SourceFormat::kXml)
      words = std::string("HTML-Seite statt ") + FormatName(s.format);
    else if (words.empty() || !status.empty())
      words = words.empty() ? why : Shown(words);
    else
      words = why + ": " + Shown(words);
    *err = status.empty() ? words : status + std::string(kDash) + words;
    return false;
  }
  // An error path that is there but holds a blank or one of the leerwerte is no error. The first
  // one with real content supplies the message.
  for (size_t i = first; i < values->size(); ++i)
    if (Present(s, (*values)[i])) {
      std::string words = Shown(*(*values)[i]);
      *err = status.empty() ? words : status + std::string(kDash) + words;
      return false;
    }
  // Tested only after the error fields, so that the source's own words win over the bare status. A
  // body that reads well is still refused here when the status is, say, 404.
  if (!status.empty()) {
    *err = status;
    return false;
  }
  // Drops the FEHLER entries again, leaving one value per path the caller asked for.
  values->resize(first);
  return true;
}

bool Number(const QuoteSource& s, const std::optional<std::string>& v, const char* name, double* out,
            std::string* err) {
  // An absent value is a success that leaves *out as it was, which is 0 for the optional fields of
  // QuoteAnswer. Fields that must be there go through Required first.
  if (!Present(s, v)) return true;
  if (!SourceNumber(s, *v, out)) {
    *err = std::string(name) + " ist keine Zahl: " + Shown(*v);
    return false;
  }
  // A rate of 1.25 units per euro becomes 0.8 euro per unit. Zero stays zero instead of becoming
  // infinite, and CheckPrice then refuses it as a price.
  if (s.kehrwert && *out != 0) *out = 1 / *out;
  return true;
}

bool Required(const QuoteSource& s, const std::optional<std::string>& v, const char* name,
              const std::string& path, std::string* err) {
  if (Present(s, v)) return true;
  *err = std::string("Feld ") + name + " fehlt (" + Shown(path) + ")";
  return false;
}

bool CheckPrice(double kurs, std::string* err) {
  // Refuses NaN and infinity as well as zero and negative prices.
  if (std::isfinite(kurs) && kurs > 0) return true;
  *err = "Kurs " + ShortestStr(kurs) + " ist kein g\x81ltiger Kurs";
  return false;
}

bool ReadTime(const QuoteSource& s, const std::string& text, double now, double* zeit, std::string* err) {
  if (!SourceTime(s, text, zeit)) {
    *err = "ZEIT ist keine Zeit: " + Shown(text);
    return false;
  }
  // With now at 12:00, a quote of 12:59 passes and one of 13:01 is refused. Only the future is
  // limited; an old time passes.
  if (*zeit > now + kHourAhead) {
    *err = "Zeit " + DateDe(*zeit) + " " + TimeHM(*zeit) + " liegt mehr als eine Stunde voraus";
    return false;
  }
  return true;
}

// Pence and the like: the currency they are hundredths of.
bool HundredthOf(const std::string& unit, std::string* currency) {
  // The case of the letters carries the meaning: "GBp" is pence, "GBP" is pounds. The comparison
  // must therefore see the unit before any upper-casing.
  static const std::pair<const char*, const char*> kUnits[] = {
      {"GBp", "GBP"}, {"GBX", "GBP"}, {"ZAc", "ZAR"}, {"ILA", "ILS"}};
  for (const auto& [small, whole] : kUnits)
    if (unit == small) {
      *currency = whole;
      return true;
    }
  return false;
}

// An answer that names no currency passes with its prices unchanged. Hundredths are converted
// before the comparison, so 1234 GBp becomes 12.34 GBP and fits a holding in GBP; the volume is a
// count and is not divided. A holding without a currency is expected in EUR.
bool CheckCurrency(QuoteAnswer* a, const TAktie& holding, std::string* err) {
  if (a->waehrung.empty()) return true;
  std::string whole;
  if (HundredthOf(a->waehrung, &whole)) {
    for (double* v : {&a->kurs, &a->vortag, &a->hoch, &a->tief}) *v /= 100;
    a->waehrung = whole;
  }
  std::string expected = holding.Waehrung.empty() ? "EUR" : AsciiUpper(holding.Waehrung);
  if (AsciiUpper(a->waehrung) == expected) return true;
  *err = "W\x84hrung " + a->waehrung + " statt " + expected;
  return false;
}

std::string JumpNote(double kurs, double vortag) {
  // Zero also stands for a VORTAG the source did not give, and dividing by it must be avoided.
  if (vortag <= 0) return "";
  double percent = (kurs / vortag - 1) * 100;
  if (std::fabs(percent) <= kJumpPercent) return "";
  // A rise from 100 to 163 gives "+63 %", a fall from 100 to 40 gives "-60 %" with the sign from
  // to_string. The note does not make the answer fail.
  long rounded = std::lround(percent);
  return "Kurssprung " + std::string(rounded > 0 ? "+" : "") + std::to_string(rounded) + " %" +
         std::string(kDash) + "Split?";
}

}  // namespace

bool ReadAnswer(const QuoteSource& s, std::string_view body, int httpStatus, const TAktie& holding,
                double now, QuoteAnswer* out, std::string* err) {
  const SourceFields& f = s.fields;
  Wanted w;
  w.Add("KURS", f.kurs);
  w.Add("ZEIT", f.zeit);
  w.Add("VORTAG", f.vortag);
  w.Add("HOCH", f.hoch);
  w.Add("TIEF", f.tief);
  w.Add("VOLUMEN", f.volumen);
  w.Add("WAEHRUNG", f.waehrung);
  w.Add("NAME", f.name);
  FieldTexts v;
  if (!ReadFields(s, body, httpStatus, w, &v, err)) return false;
  // Must come before the conversions: Number lets an absent price pass, and *v[1] below may only
  // be read when the time is there.
  if (!Required(s, v[0], "KURS", f.kurs, err) || !Required(s, v[1], "ZEIT", f.zeit, err)) return false;
  QuoteAnswer a;
  QuoteSource plain = s;  // volume is never a reciprocal
  plain.kehrwert = false;
  if (!Number(s, v[0], "KURS", &a.kurs, err) || !CheckPrice(a.kurs, err) ||
      !ReadTime(s, *v[1], now, &a.zeit, err) || !Number(s, v[2], "VORTAG", &a.vortag, err) ||
      !Number(s, v[3], "HOCH", &a.hoch, err) || !Number(s, v[4], "TIEF", &a.tief, err) ||
      !Number(plain, v[5], "VOLUMEN", &a.volumen, err))
    return false;
  if (Present(s, v[6])) a.waehrung = Shown(Trim(*v[6]));
  if (Present(s, v[7])) a.name = Shown(Trim(*v[7]));
  if (!CheckCurrency(&a, holding, err)) return false;
  // Comes last, when price and previous close have been through the same reciprocal and hundredths
  // conversion.
  a.note = JumpNote(a.kurs, a.vortag);
  *out = std::move(a);
  return true;
}

bool ReadFactorAnswer(const QuoteSource& s, std::string_view body, int httpStatus,
                      const std::string& currency, double now, double* factor, double* zeit,
                      std::string* err) {
  // The paths may name the currency ({waehrung}), as one answer holds them all.
  auto forCurrency = [&](std::string path) {
    // One set-up serves every currency this way: "/rates/{waehrung}" becomes "/rates/USD" for USD.
    ReplaceAll(path, "{waehrung}", currency);
    return path;
  };
  Wanted w;
  w.Add("KURS", forCurrency(s.fields.kurs));
  w.Add("ZEIT", forCurrency(s.fields.zeit));
  FieldTexts v;
  if (!ReadFields(s, body, httpStatus, w, &v, err)) return false;
  // Takes the paths from w, so the message shows the path with the currency filled in.
  if (!Required(s, v[0], "KURS", w.paths[0], err) || !Required(s, v[1], "ZEIT", w.paths[1], err))
    return false;
  // Held in locals so that a bad time leaves *factor untouched as well.
  double f = 0, t = 0;
  if (!Number(s, v[0], "KURS", &f, err) || !CheckPrice(f, err) || !ReadTime(s, *v[1], now, &t, err))
    return false;
  *factor = f;
  *zeit = t;
  return true;
}

}  // namespace zintra
