/*
 * Turns the text of a source configuration into a QuoteSources: the quote sources with their field
 * paths, plus the exchange codes, selection rules and holding mappings that refer to them by name.
 * LoadQuoteSources picks the text, ParseQuoteSources brings it to UTF-8 and feeds it line by line
 * to a Parser, whose current section decides how a line is read. Lines of a source go through a
 * table of setters that write into the source added last. A source is checked as a whole when its
 * section ends, names used elsewhere only after the last line. The first error ends the reading
 * with a message, and the caller's object is filled only after full success.
 */
#include "quotes/quote_sources.h"

#include <cctype>
#include <cerrno>
#include <functional>
#include <set>

#include "base/cp850.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/text_file.h"
#include "quotes/builtin_sources.h"
#include "quotes/zone_time.h"

namespace zintra {

// The name must match in case too. The pointer leads into sources, so it is good only until that
// list changes; nullptr means the name is unknown.
const QuoteSource* QuoteSources::Find(std::string_view name) const {
  for (const auto& s : sources)
    if (s.name == name) return &s;
  return nullptr;
}

std::string_view BuiltInQuoteSources() { return kBuiltInQuoteSources; }

namespace {

// A file that is no source file would otherwise be read line by line.
constexpr size_t kMaxFileBytes = 1 << 20;

// kNone holds before the first header and again for the moment between closing a source and
// entering the next section.
enum class Section { kNone, kQuelle, kBoersen, kRegeln, kZuordnung };

// A value in double quotes keeps its blanks; the quotes go.
std::string Unquoted(std::string_view v) {
  // The length test keeps a lone quote character from being taken as both the opening and the
  // closing one. A value of just two quotes becomes empty, which the check for an empty value in
  // SourceLine, made on the raw text, lets through.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return std::string(v.substr(1, v.size() - 2));
  return std::string(v);
}

// Words separated by blanks or commas.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == ',') {
      // A word is stored only when it has characters, so runs of separators yield no empty words:
      // "a, b" gives a and b. The clear() after the move puts cur back into a known state.
      if (!cur.empty()) out.push_back(std::move(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  // The last word has no separator behind it to trigger the push in the loop.
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

// Accepts the word in any case and leaves *f untouched when it matches none.
bool ReadFormat(const std::string& v, SourceFormat* f) {
  static const std::pair<const char*, SourceFormat> kFormats[] = {{"JSON", SourceFormat::kJson},
                                                                  {"CSV", SourceFormat::kCsv},
                                                                  {"XML", SourceFormat::kXml},
                                                                  {"HTML", SourceFormat::kHtml},
                                                                  {"KLASSISCH", SourceFormat::kKlassisch}};
  for (const auto& [word, format] : kFormats)
    if (AsciiUpper(v) == word) {
      *f = format;
      return true;
    }
  return false;
}

// Compared exactly, so "ISO" is refused. The error text for ZEITFORMAT repeats this list and has
// to change with it.
bool IsTimeFormat(const std::string& v) {
  static const std::set<std::string> kTimeFormats = {"unix",       "unix-ms",    "iso",
                                                     "yyyy-mm-dd", "dd.mm.yyyy", "mm/dd/yyyy"};
  return kTimeFormats.count(v) > 0;
}

bool IsClockTime(const std::string& v) {
  auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(v[i])) != 0; };
  // The length is tested first, so the index accesses stay in range. With two digits on either
  // side, comparing as text equals comparing as numbers: "24:00" fails since "24" sorts after
  // "23", and "9:30" fails for its length.
  return v.size() == 5 && v[2] == ':' && digit(0) && digit(1) && digit(3) && digit(4) &&
         v.substr(0, 2) <= "23" && v.substr(3) <= "59";
}

bool ReadCount(const std::string& v, int* out) {
  long long n;
  // The range is checked on the long long before narrowing, so the cast to int loses nothing; on
  // refusal *out keeps its value.
  if (!StrToInt(v, n) || n < 0 || n > 1000000) return false;
  *out = static_cast<int>(n);
  return true;
}

// A separator as written; TAB names the tab character.
std::string Separator(const std::string& v) { return AsciiUpper(v) == "TAB" ? "\t" : Unquoted(v); }

using KeySetter = std::function<bool(QuoteSource&, const std::string&, std::string*)>;

// Builds a setter for one path member, in verlauf for the history keys and in fields otherwise. It
// refuses nothing; a repeated key overwrites the earlier path.
KeySetter Field(std::string SourceFields::*field, bool history = false) {
  return [field, history](QuoteSource& s, const std::string& v, std::string*) {
    (history ? s.verlauf : s.fields).*field = Unquoted(v);
    return true;
  };
}

// A text kept as written once valid takes it; otherwise refused(v) says why.
KeySetter Checked(std::string QuoteSource::*field, bool (*valid)(const std::string&),
                  std::string (*refused)(const std::string&)) {
  // Captures by value because the setter lives on in the static table long after this call's
  // parameters are gone.
  return [=](QuoteSource& s, const std::string& v, std::string* err) {
    if (!valid(v)) {
      *err = refused(v);
      return false;
    }
    s.*field = v;
    return true;
  };
}

// Built on the first call and then shared. Keys must be written in upper case, since SourceLine
// looks them up that way. A setter that returns false leaves the bare reason in *err, to which
// SourceLine adds file and line. Repeated keys overwrite, except HEADER, FEHLER and LEERWERTE,
// which collect.
const std::map<std::string, KeySetter>& SourceKeyTable() {
  static const std::map<std::string, KeySetter> table = {
      {"FORMAT",
       [](QuoteSource& s, const std::string& v, std::string* err) {
         if (ReadFormat(v, &s.format)) return true;
         *err = "FORMAT " + v + " unbekannt (json, csv, xml, html oder klassisch)";
         return false;
       }},
      {"URL",
       [](QuoteSource& s, const std::string& v, std::string*) {
         // Stored as written: unlike the field paths, a URL does not lose surrounding quotes.
         s.url = v;
         return true;
       }},
      {"HEADER",
       [](QuoteSource& s, const std::string& v, std::string*) {
         s.headers.push_back(Unquoted(v));
         return true;
       }},
      {"KURS", Field(&SourceFields::kurs)},
      {"ZEIT", Field(&SourceFields::zeit)},
      {"VORTAG", Field(&SourceFields::vortag)},
      {"HOCH", Field(&SourceFields::hoch)},
      {"TIEF", Field(&SourceFields::tief)},
      {"VOLUMEN", Field(&SourceFields::volumen)},
      {"WAEHRUNG", Field(&SourceFields::waehrung)},
      {"NAME", Field(&SourceFields::name)},
      {"FEHLER",
       [](QuoteSource& s, const std::string& v, std::string*) {
         s.fehler.push_back(Unquoted(v));
         return true;
       }},
      {"ZEITFORMAT", Checked(&QuoteSource::zeitformat, IsTimeFormat,
                             [](const std::string& v) {
                               return "ZEITFORMAT " + v +
                                      " unbekannt (unix, unix-ms, iso, yyyy-mm-dd, dd.mm.yyyy oder mm/dd/yyyy)";
                             })},
      {"UHRZEIT", Checked(&QuoteSource::uhrzeit, IsClockTime,
                          [](const std::string&) { return std::string("UHRZEIT erwartet hh:mm"); })},
      {"ZONE", Checked(&QuoteSource::zone, IsKnownZone, [](const std::string& v) {
         return "ZONE " + v + " unbekannt (z.B. Europe/Berlin)";
       })},
      {"KEHRWERT",
       [](QuoteSource& s, const std::string& v, std::string* err) {
         std::string u = AsciiUpper(v);
         if (u != "JA" && u != "NEIN") {
           *err = "KEHRWERT erwartet ja oder nein";
           return false;
         }
         s.kehrwert = u == "JA";
         return true;
       }},
      {"DEZIMAL",
       [](QuoteSource& s, const std::string& v, std::string* err) {
         std::string d = Unquoted(v);
         // Counts bytes of UTF-8 text, so a character outside ASCII is refused. A comma in double
         // quotes is unquoted first and passes.
         if (d.size() != 1) {
           *err = "DEZIMAL erwartet ein Zeichen";
           return false;
         }
         s.dezimal = d[0];
         return true;
       }},
      {"TAUSENDER",
       [](QuoteSource& s, const std::string& v, std::string*) {
         s.tausender = Separator(v);
         return true;
       }},
      {"TRENNER",
       [](QuoteSource& s, const std::string& v, std::string*) {
         s.trenner = Separator(v);
         return true;
       }},
      {"LEERWERTE",
       [](QuoteSource& s, const std::string& v, std::string*) {
         // The line is split before the quotes are removed, so each word becomes an entry of its
         // own: "- n/a" adds two.
         for (auto& w : Words(v)) s.leerwerte.push_back(Unquoted(w));
         return true;
       }},
      {"ABSTAND",
       [](QuoteSource& s, const std::string& v, std::string* err) {
         if (ReadCount(v, &s.abstandSeconds)) return true;
         *err = "ABSTAND erwartet Sekunden (0 oder mehr)";
         return false;
       }},
      {"TAGESLIMIT",
       [](QuoteSource& s, const std::string& v, std::string* err) {
         if (ReadCount(v, &s.tageslimit)) return true;
         *err = "TAGESLIMIT erwartet eine Zahl (0: ohne Grenze)";
         return false;
       }},
      {"VERLAUF.URL",
       [](QuoteSource& s, const std::string& v, std::string*) {
         s.verlaufUrl = v;
         return true;
       }},
      {"VERLAUF.FORMAT",
       [](QuoteSource& s, const std::string& v, std::string* err) {
         // ReadFormat has already written verlaufFormat when KLASSISCH is turned down here; that
         // does no harm, as the error discards the whole parse.
         if (ReadFormat(v, &s.verlaufFormat) && s.verlaufFormat != SourceFormat::kKlassisch) return true;
         *err = "VERLAUF.FORMAT " + v + " unbekannt (json, csv, xml oder html)";
         return false;
       }},
      {"VERLAUF.ZEIT", Field(&SourceFields::zeit, true)},
      {"VERLAUF.KURS", Field(&SourceFields::kurs, true)},
      {"VERLAUF.HOCH", Field(&SourceFields::hoch, true)},
      {"VERLAUF.TIEF", Field(&SourceFields::tief, true)},
      {"VERLAUF.VOLUMEN", Field(&SourceFields::volumen, true)},
  };
  return table;
}

// CheckPointers walks these lists in order, so the order decides which bad path is reported first.
// A name added here also needs an entry in FieldPath, whose at() throws for an unknown one.
const std::vector<std::string> kQuoteFields = {"KURS",    "ZEIT",     "VORTAG", "HOCH",  "TIEF",
                                               "VOLUMEN", "WAEHRUNG", "NAME",   "FEHLER"};
const std::vector<std::string> kHistoryFields = {"VERLAUF.ZEIT", "VERLAUF.KURS", "VERLAUF.HOCH",
                                                 "VERLAUF.TIEF", "VERLAUF.VOLUMEN"};

// The path a field key was given; for FEHLER the last one.
const std::string& FieldPath(const QuoteSource& s, const std::string& key) {
  static const std::map<std::string, std::string SourceFields::*> kFields = {
      {"KURS", &SourceFields::kurs},         {"ZEIT", &SourceFields::zeit},
      {"VORTAG", &SourceFields::vortag},     {"HOCH", &SourceFields::hoch},
      {"TIEF", &SourceFields::tief},         {"VOLUMEN", &SourceFields::volumen},
      {"WAEHRUNG", &SourceFields::waehrung}, {"NAME", &SourceFields::name}};
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  if (key == "FEHLER") return s.fehler.empty() ? kNone : s.fehler.back();
  // Drops the eight characters of "VERLAUF." so both groups share one table: "VERLAUF.KURS" looks
  // up KURS and reads it from verlauf.
  if (key.rfind("VERLAUF.", 0) == 0) return s.verlauf.*kFields.at(key.substr(8));
  return s.fields.*kFields.at(key);
}

// Reads one configuration in a single pass. Lines must come in order, the caller stops at the
// first false, and Finish has to follow the last line. While section_ is kQuelle, the last element
// of out_->sources is the source being filled.
class Parser {
 public:
  Parser(const std::string& fileName, QuoteSources* out) : fileName_(fileName), out_(out) {}

  bool Line(int lineNo, const std::string& raw, std::string* err) {
    lineNo_ = lineNo;
    std::string line = Trim(raw);
    // A # starts a comment only at the beginning of a line; further on it belongs to the value, as
    // in a URL.
    if (line.empty() || line[0] == '#') return true;
    if (line[0] == '[') return SectionLine(line, err);
    size_t blank = line.find_first_of(" \t");
    std::string key = line.substr(0, blank);
    // Without a blank the whole line is the key; the test is needed because substr(npos) would
    // throw.
    std::string value = blank == std::string::npos ? "" : Trim(line.substr(blank));
    switch (section_) {
      case Section::kNone:
        return Fail("Angabe vor dem ersten Abschnitt: " + VisibleControls(Cut(key, 40)), err);
      case Section::kQuelle: return SourceLine(key, value, err);
      case Section::kBoersen: return BoersenLine(key, value, err);
      case Section::kRegeln: return RuleLine(key, value, err);
      case Section::kZuordnung: return MappingLine(key, value, err);
    }
    return true;
  }

  // After the last line: what every source needs, and rules that name sources.
  bool Finish(std::string* err) {
    // The last source has no section header after it that would trigger its check.
    if (!CheckSource(err)) return false;
    // Names are looked up only now, so rules and mappings may stand above the sources they name.
    for (const auto& [lineNo, name] : namedSources_)
      if (!out_->Find(name)) {
        // Points the message at the line that used the name instead of the last line read.
        lineNo_ = lineNo;
        return Fail("unbekannte Quelle " + name, err);
      }
    return true;
  }

 private:
  // Returns false so that callers can report and leave in one statement.
  bool Fail(const std::string& what, std::string* err) {
    *err = fileName_ + " Zeile " + std::to_string(lineNo_) + ": " + what;
    return false;
  }

  bool SectionLine(const std::string& line, std::string* err) {
    // Has to come first: the check works on the last source in the list, which a new QUELLE header
    // would replace.
    if (!CheckSource(err)) return false;
    // Also catches a line of just "[", so the length minus two below cannot wrap around.
    if (line.back() != ']') return Fail("Abschnitt ohne ]", err);
    std::string inner = Trim(line.substr(1, line.size() - 2));
    std::string upper = AsciiUpper(inner);
    // The keyword is matched in upper case, but the name is cut from inner and keeps its case:
    // "[Quelle abc]" gives abc. The 7 is the length of "QUELLE " with its blank.
    if (upper.rfind("QUELLE ", 0) == 0) {
      std::string name = Trim(inner.substr(7));
      // Blanks, commas and = separate words and pairs in the other sections, so a name containing
      // one could not be referred to there.
      if (name.empty() || name.find_first_of(" \t=,") != std::string::npos)
        return Fail("Quelle ohne g\x81ltigen Namen", err);
      if (out_->Find(name)) return Fail("Quelle " + name + " doppelt", err);
      out_->sources.push_back(QuoteSource{});
      out_->sources.back().name = name;
      sourceLine_ = lineNo_;
      section_ = Section::kQuelle;
    } else if (upper == "BOERSEN") {
      // This section and the two below may appear more than once; their entries add up.
      section_ = Section::kBoersen;
    } else if (upper == "REGELN") {
      section_ = Section::kRegeln;
    } else if (upper == "ZUORDNUNG") {
      section_ = Section::kZuordnung;
    } else {
      return Fail("unbekannter Abschnitt [" + VisibleControls(Cut(inner, 40)) + "]", err);
    }
    return true;
  }

  // The source just ended has what it needs.
  bool CheckSource(std::string* err) {
    // Lets both SectionLine and Finish call this without knowing which section is open.
    if (section_ != Section::kQuelle) return true;
    QuoteSource& s = out_->sources.back();
    // Without its own format the history takes the one of the quote. This waits for the end of the
    // section because FORMAT may stand on any of its lines, and it must read seenKeys_ before the
    // move below empties it.
    if (!seenKeys_.count("VERLAUF.FORMAT")) s.verlaufFormat = s.format;
    std::map<std::string, int> seen = std::move(seenKeys_);
    seenKeys_.clear();
    section_ = Section::kNone;
    const int at = lineNo_;
    // Something missing has no line of its own, so the error names the source's header line.
    lineNo_ = sourceLine_;
    bool ok = true;
    // A KLASSISCH source needs only its URL; the others must also say where price and time are
    // found.
    if (s.url.empty())
      ok = Fail("Quelle " + s.name + " ohne URL", err);
    else if (s.format != SourceFormat::kKlassisch && (s.fields.kurs.empty() || s.fields.zeit.empty()))
      ok = Fail("Quelle " + s.name + " ohne KURS oder ZEIT", err);
    else
      ok = CheckPointers(s.format, kQuoteFields, seen, err) &&
           CheckPointers(s.verlaufFormat, kHistoryFields, seen, err);
    // SectionLine goes on with the current line and may still report an error about it.
    lineNo_ = at;
    return ok;
  }

  // A JSON field that is no JSON Pointer would find nothing in any answer.
  bool CheckPointers(SourceFormat format, const std::vector<std::string>& keys,
                     const std::map<std::string, int>& seen, std::string* err) {
    if (format != SourceFormat::kJson) return true;
    QuoteSource& s = out_->sources.back();
    for (const auto& key : keys) {
      auto line = seen.find(key);
      // Keys not given are skipped, so optional fields raise no error.
      if (line == seen.end()) continue;
      const std::string& path = FieldPath(s, key);
      // An empty path passes, as an empty JSON Pointer is valid and means the whole document. KURS
      // and ZEIT cannot be empty here, since CheckSource has refused that before.
      if (path.empty() || path[0] == '/') continue;
      lineNo_ = line->second;
      return Fail(key + " ist kein JSON Pointer (beginnt mit /): " + VisibleControls(Cut(path, 60)), err);
    }
    return true;
  }

  bool SourceLine(const std::string& key, const std::string& value, std::string* err) {
    const auto& table = SourceKeyTable();
    auto it = table.find(AsciiUpper(key));
    if (it == table.end()) return Fail("unbekannte Angabe " + VisibleControls(Cut(key, 40)), err);
    if (value.empty()) return Fail(key + " ohne Wert", err);
    // Stored under the table's upper-case spelling, which CheckPointers searches for. A repeated
    // key keeps its latest line, the one whose path FieldPath returns.
    seenKeys_[it->first] = lineNo_;
    std::string what;
    if (!it->second(out_->sources.back(), value, &what)) return Fail(what, err);
    return true;
  }

  // name=value pairs of a line's words.
  bool Pairs(const std::vector<std::string>& words, std::map<std::string, std::string>* pairs,
             std::string* err) {
    for (const auto& w : words) {
      // Splits at the first =, so the value may contain more of them: "a=B=X" maps a to B=X. Both
      // sides must be non-empty.
      size_t eq = w.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == w.size())
        return Fail("erwartet Quelle=Wert, nicht " + VisibleControls(Cut(w, 40)), err);
      std::string source = w.substr(0, eq);
      // Whether the source exists is left to Finish, which needs the line number for its message.
      namedSources_.emplace_back(lineNo_, source);
      (*pairs)[source] = w.substr(eq + 1);
    }
    return true;
  }

  bool BoersenLine(const std::string& key, const std::string& value, std::string* err) {
    auto words = Words(value);
    // A value made up only of commas is not empty for Line but yields no words.
    if (words.empty()) return Fail("B\x94rse " + key + " ohne Quelle=K\x81rzel", err);
    // Lines with the same key extend one entry; for a source named twice the later value wins. The
    // key keeps its case.
    return Pairs(words, &out_->boersen[key], err);
  }

  bool RuleLine(const std::string& key, const std::string& value, std::string* err) {
    std::string match = AsciiUpper(key);
    bool known =
        match == "DEVISEN" || match == "*" ||
        ((match.rfind("BOERSE=", 0) == 0 || match.rfind("WAEHRUNG=", 0) == 0) && match.back() != '=');
    if (!known)
      return Fail(
          "Regel " + VisibleControls(Cut(key, 40)) + " unbekannt (DEVISEN, BOERSE=X, WAEHRUNG=X oder *)",
          err);
    size_t eq = key.find('=');
    // Only the keyword is normalised; what follows the = stays as written, so "boerse=Xetra"
    // becomes "BOERSE=Xetra".
    if (eq != std::string::npos) match = match.substr(0, eq + 1) + key.substr(eq + 1);
    SourceRule rule{match, Words(value)};
    if (rule.sources.empty()) return Fail("Regel " + key + " ohne Quellen", err);
    for (const auto& s : rule.sources) namedSources_.emplace_back(lineNo_, s);
    // Rules and the sources within them keep the order of the file.
    out_->rules.push_back(std::move(rule));
    return true;
  }

  // KEY quelle=symbol ... [QUELLEN=a,b]
  bool MappingLine(const std::string& key, const std::string& value, std::string* err) {
    HoldingMapping& m = out_->zuordnung[key];
    std::vector<std::string> words;
    // The position found in the upper-case copy is used on the original, which relies on
    // AsciiUpper keeping the length.
    size_t own = AsciiUpper(value).find("QUELLEN=");
    if (own != std::string::npos) {
      // Everything behind QUELLEN= belongs to the list, so it must come last on the line. For
      // "a=SYM QUELLEN=a,b" own is 6: the sources are a and b, and "a=SYM" is left for the pairs.
      // A later line for the same key replaces the list, while its symbols are added.
      m.sources = Words(value.substr(own + 8));
      if (m.sources.empty()) return Fail("QUELLEN= ohne Quellen", err);
      for (const auto& s : m.sources) namedSources_.emplace_back(lineNo_, s);
      words = Words(value.substr(0, own));
    } else {
      words = Words(value);
    }
    // A line with only QUELLEN= is enough; symbols are not required.
    if (words.empty() && m.sources.empty()) return Fail("Zuordnung " + key + " ohne Quelle=Symbol", err);
    return Pairs(words, &m.symbols, err);
  }

  // A reference, so the string passed to the constructor must outlive the parser.
  const std::string& fileName_;
  QuoteSources* out_;
  Section section_ = Section::kNone;
  int lineNo_ = 0;
  int sourceLine_ = 0;
  // Line and name of every source mentioned in exchanges, rules and mappings, kept until Finish.
  std::vector<std::pair<int, std::string>> namedSources_;
  std::map<std::string, int> seenKeys_;  // of the source being read: key -> line
};

}  // namespace

// On failure *out stays as it was and *err says why; on success the earlier content is replaced as
// a whole, not merged.
bool ParseQuoteSources(std::string_view text, const std::string& fileName, QuoteSources* out,
                       std::string* err) {
  // Values (URLs, paths, header cells) are kept in UTF-8, as the services and
  // libxml2 speak it.
  FileText ft = ClassifyFileText(text);
  std::string utf8 = ft.utf8 ? std::string(ft.body) : Cp850ToUtf8(ft.body);
  QuoteSources parsed;
  Parser parser(fileName, &parsed);
  int lineNo = 0;
  // Counts before the call, so messages number the lines from 1.
  for (const auto& line : SplitLines(utf8))
    if (!parser.Line(++lineNo, line, err)) return false;
  if (!parser.Finish(err)) return false;
  *out = std::move(parsed);
  return true;
}

// The file name is appended directly, so dir must end with its separator. Only a missing file
// falls back to the built-in sources; one that exists but cannot be used is an error, so the
// user's settings are not silently replaced.
bool LoadQuoteSources(const std::string& dir, QuoteSources* out, std::string* err) {
  const std::string name = "Kursquellen.Cfg";
  std::string content;
  FileError e;
  switch (ReadLeftFile(dir + name, kMaxFileBytes, content, &e)) {
    // The built-in text is parsed like a file, with ".example" in the name that its error messages
    // carry.
    case LeftFile::Missing: return ParseQuoteSources(BuiltInQuoteSources(), name + ".example", out, err);
    case LeftFile::Read: return ParseQuoteSources(content, name, out, err);
    case LeftFile::TooLarge: *err = name + ": zu gro\xE1 (mehr als 1 MB)"; return false;
    case LeftFile::NotRegular: *err = name + ": keine gew\x94hnliche Datei"; return false;
    // The system's message is brought to CP850, the encoding of the umlauts in the messages above.
    default: *err = name + ": " + Utf8ToCp850IfUtf8(OsMessage(e.err)); return false;
  }
}

}  // namespace zintra
