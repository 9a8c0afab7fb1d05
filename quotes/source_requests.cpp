/*
 * Builds the requests for a holding or a currency factor. RequestsFor takes the sources assigned
 * to the holding or those of the first matching rule, and FactorRequestsFor those of the first
 * DEVISEN rule. Both pass through RequestsOf and RequestFrom to FillTemplate, which puts the
 * values into the source's URL. Holding fields are CP850 and are converted to UTF-8 before they
 * are percent-encoded.
 */
#include "quotes/source_requests.h"

#include <ctime>

#include "base/cp850.h"
#include "base/dates.h"

namespace zintra {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// A UTF-8 value as it may stand in a URL: every other byte as %XX.
std::string UrlEncoded(std::string_view utf8) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps c >> 4 within 0..15 for bytes above 127. The two bytes of a UTF-8 ü,
  // C3 BC, become "%C3%BC".
  for (unsigned char c : utf8) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// {heute:FMT}, {von:FMT}, {bis:FMT}: a date in one of the time formats;
// unix is the date's midnight UTC in seconds.
std::string DateIn(const std::string& format, double day) {
  int y, m, d;
  DecodeDate(day, y, m, d);
  char buf[24];
  if (format == "unix") {
    // Going through year, month and day drops the time of day: 1 January 2024 is day 19723 after
    // 1970, so 1704067200.
    snprintf(buf, sizeof buf, "%lld",
             static_cast<long long>(EncodeDate(y, m, d) - EncodeDate(1970, 1, 1)) * 86400);
  } else if (format == "dd.mm.yyyy") {
    snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
  } else if (format == "mm/dd/yyyy") {
    snprintf(buf, sizeof buf, "%02d/%02d/%04d", m, d, y);
  } else if (format == "yyyymmdd") {
    snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
  } else {
    // A format not named above also ends here, as yyyy-mm-dd.
    snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  }
  return buf;
}

// The days a template's date fields stand for.
struct TemplateDays {
  // The callers fill this by position: TemplateDays{now} sets heute alone and leaves range false,
  // so {von:} and {bis:} stay as written in an ordinary request.
  double heute = 0, von = 0, bis = 0;
  bool range = false;  // {von:} and {bis:} are filled
};

struct Filled {
  std::string url;
  bool missingKey = false;
};

// The template with each {field} replaced by its URL-encoded value; an
// unknown field stays as written, so that the failing URL shows it.
Filled FillTemplate(const QuoteSources& qs, const SourceKeys& keys, const std::string& tmpl, const TAktie& a,
                    const TemplateDays& days) {
  Filled f;
  size_t pos = 0;
  while (pos < tmpl.size()) {
    size_t open = tmpl.find('{', pos);
    size_t close = open == std::string::npos ? open : tmpl.find('}', open);
    // Without a further complete {field} the rest is copied as it is, an unclosed brace included.
    if (close == std::string::npos) {
      f.url += tmpl.substr(pos);
      break;
    }
    f.url += tmpl.substr(pos, open - pos);
    std::string field = tmpl.substr(open + 1, close - open - 1);
    size_t colon = field.find(':');
    // Split at the first colon: "heute:dd.mm.yyyy" gives kind "heute" and arg "dd.mm.yyyy".
    // Without a colon, kind is the whole field and arg is empty.
    std::string kind = field.substr(0, colon);
    std::string arg = colon == std::string::npos ? "" : field.substr(colon + 1);
    if (field == "symbol") {
      f.url += UrlEncoded(Cp850ToUtf8(a.Symbol));
    } else if (field == "wkn") {
      f.url += UrlEncoded(Cp850ToUtf8(a.WKN));
    } else if (field == "boerse") {
      f.url += UrlEncoded(Cp850ToUtf8(a.Boerse));
    } else if (field == "waehrung") {
      f.url += UrlEncoded(Cp850ToUtf8(a.Waehrung));
    } else if (kind == "symbol" && !arg.empty()) {
      // SymbolFor returns UTF-8 already; converting here again would garble umlauts.
      f.url += UrlEncoded(SymbolFor(qs, a, arg));
    } else if (kind == "heute" && !arg.empty()) {
      f.url += DateIn(arg, days.heute);
    } else if (days.range && (kind == "von" || kind == "bis") && !arg.empty()) {
      f.url += DateIn(arg, kind == "von" ? days.von : days.bis);
    } else if (kind == "schluessel" && !arg.empty()) {
      auto it = keys.keys.find(arg);
      // An empty key counts as missing. The URL is still completed with a gap in the key's place,
      // so callers must look at missingKey before using it.
      if (it == keys.keys.end() || it->second.empty())
        f.missingKey = true;
      else
        f.url += UrlEncoded(it->second);
    } else {
      f.url += tmpl.substr(open, close - open + 1);
    }
    // Scanning goes on in the template, not in the result, so a brace inside an inserted value is
    // not taken for a field.
    pos = close + 1;
  }
  return f;
}

// The numbers 7 and 9 are the lengths of the prefixes. Any other text matches no holding, so a
// DEVISEN rule is passed over here and serves FactorRequestsFor alone.
bool RuleMatches(const SourceRule& r, const TAktie& a) {
  if (r.match == "*") return true;
  if (r.match.rfind("BOERSE=", 0) == 0) return AsciiUpper(a.Boerse) == AsciiUpper(r.match.substr(7));
  if (r.match.rfind("WAEHRUNG=", 0) == 0) return AsciiUpper(a.Waehrung) == AsciiUpper(r.match.substr(9));
  return false;
}

std::vector<SourceRequest> RequestsOf(const QuoteSources& qs, const SourceKeys& keys,
                                      const std::vector<std::string>& names, const TAktie& a, double now) {
  std::vector<SourceRequest> out;
  // The order of names is the fallback order. A name without a source of that name is dropped.
  for (const auto& name : names)
    if (const QuoteSource* s = qs.Find(name)) out.push_back(RequestFrom(qs, keys, *s, a, now));
  return out;
}

}  // namespace

SourceRequest RequestFrom(const QuoteSources& qs, const SourceKeys& keys, const QuoteSource& s,
                          const TAktie& a, double now) {
  Filled f = FillTemplate(qs, keys, s.url, a, TemplateDays{now});
  return SourceRequest{s.name, f.url, s.headers, f.missingKey};
}

SourceRequest HistoryRequestFrom(const QuoteSources& qs, const SourceKeys& keys, const QuoteSource& s,
                                 const TAktie& a, double now, double von, double bis) {
  Filled f = FillTemplate(qs, keys, s.verlaufUrl, a, TemplateDays{now, von, bis, true});
  return SourceRequest{s.name, f.url, s.headers, f.missingKey};
}

// Both {symbol} and {waehrung} yield the currency.
TAktie FactorHolding(const std::string& currency) {
  TAktie a;
  a.Symbol = currency;
  a.Waehrung = currency;
  return a;
}

std::string WgetHeaderWords(const std::vector<std::string>& headers,
                            const std::function<std::string(const std::string&)>& quote) {
  std::string words;
  // Each option brings its own leading blank, so the result can be appended directly to a command.
  // Keeping a header together as one word is up to quote.
  for (const std::string& h : headers) words += " --header " + quote(h);
  return words;
}

std::string HoldingKey(const TAktie& a) {
  // WKN 123456 with Boerse F gives "123456.F". This key also finds the holding in zuordnung and in
  // a plan's quoteFetch, so a change here must suit both.
  if (!a.WKN.empty()) return a.Boerse.empty() ? a.WKN : a.WKN + "." + a.Boerse;
  return a.Symbol;
}

std::string SymbolFor(const QuoteSources& qs, const TAktie& a, const std::string& source) {
  // A symbol assigned for this very source wins and is returned unconverted. Otherwise Symbol SAP
  // with the exchange code DE for this source gives "SAP.DE".
  if (auto m = qs.zuordnung.find(HoldingKey(a)); m != qs.zuordnung.end())
    if (auto s = m->second.symbols.find(source); s != m->second.symbols.end()) return s->second;
  if (auto b = qs.boersen.find(a.Boerse); b != qs.boersen.end())
    if (auto c = b->second.find(source); c != b->second.end()) return Cp850ToUtf8(a.Symbol) + "." + c->second;
  return Cp850ToUtf8(a.Symbol);
}

std::vector<SourceRequest> RequestsFor(const QuoteSources& qs, const SourceKeys& keys, const TAktie& a,
                                       double now) {
  // An assignment that lists symbols but no sources falls through to the rules.
  if (auto m = qs.zuordnung.find(HoldingKey(a)); m != qs.zuordnung.end() && !m->second.sources.empty())
    return RequestsOf(qs, keys, m->second.sources, a, now);
  // The first match decides, so a "*" rule hides the rules after it.
  for (const auto& r : qs.rules)
    if (RuleMatches(r, a)) return RequestsOf(qs, keys, r.sources, a, now);
  return {};
}

std::vector<SourceRequest> FactorRequestsFor(const QuoteSources& qs, const SourceKeys& keys,
                                             const std::string& currency, double now) {
  for (const auto& r : qs.rules)
    if (r.match == "DEVISEN") return RequestsOf(qs, keys, r.sources, FactorHolding(currency), now);
  return {};
}

}  // namespace zintra
