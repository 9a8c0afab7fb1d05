// Quote sources written as data (Kursquellen.Cfg): where a holding's quote
// comes from, in fallback order, and how its answer is read.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zintra {

struct TAktie;

enum class SourceFormat { kJson, kCsv, kXml, kHtml, kKlassisch };

// Where each field sits in an answer, as written in the file: a JSON Pointer,
// a CSV header or column number, an XPath, or an HTML table's header cells.
struct SourceFields {
  std::string kurs, zeit, vortag, hoch, tief, volumen, waehrung, name;
};

struct QuoteSource {
  std::string name;
  SourceFormat format = SourceFormat::kJson;
  std::string url;
  std::vector<std::string> headers;
  SourceFields fields;
  std::vector<std::string> fehler;  // paths whose presence marks an error answer
  std::string zeitformat, uhrzeit, zone;
  bool kehrwert = false;
  char dezimal = '.';
  std::string tausender, trenner;
  std::vector<std::string> leerwerte;
  int abstandSeconds = 0;
  int tageslimit = 0;  // 0: no limit
  // History: VERLAUF.URL with {von:FMT} {bis:FMT}, VERLAUF.ZEIT/KURS/HOCH/TIEF/VOLUMEN,
  // VERLAUF.FORMAT when the history comes in another format than the quote.
  std::string verlaufUrl;
  SourceFields verlauf;
  SourceFormat verlaufFormat = SourceFormat::kJson;
};

// DEVISEN, BOERSE=X, WAEHRUNG=X or *.
struct SourceRule {
  std::string match;
  std::vector<std::string> sources;
};

// One holding's own set-up: its symbol per source, and its own source list.
struct HoldingMapping {
  std::map<std::string, std::string> symbols;  // source -> symbol
  std::vector<std::string> sources;            // empty: the rules decide
};

struct QuoteSources {
  std::vector<QuoteSource> sources;
  std::map<std::string, std::map<std::string, std::string>> boersen;  // Boerse -> source -> code
  std::vector<SourceRule> rules;
  std::map<std::string, HoldingMapping> zuordnung;  // holding key -> its mapping
  const QuoteSource* Find(std::string_view name) const;
};

// The text of a Kursquellen.Cfg (UTF-8 or CP850). On failure *err reads
// "Kursquellen.Cfg Zeile 12: …".
bool ParseQuoteSources(std::string_view text, const std::string& fileName, QuoteSources* out,
                       std::string* err);
// dir + "Kursquellen.Cfg" when present, else the built-in sources.
bool LoadQuoteSources(const std::string& dir, QuoteSources* out, std::string* err);
// The built-in sources: the text of examples/Kursquellen.Cfg.example.
std::string_view BuiltInQuoteSources();

}  // namespace zintra
