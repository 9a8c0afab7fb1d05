// The legacy record decoder of ZinToMy and the script built from it: any
// bytes give records within their field sizes and a script of one complete
// statement per line in one transaction, whatever the texts hold.
#include <string_view>

#include "convert/legacy_records.h"
#include "convert/zintomy.h"
#include "fuzz/fuzz_env.h"

using namespace zintra;
using zintra::fuzz::Check;

namespace {

// One statement: every quoted text closed, nothing but the statement's own
// words outside the texts, one ";" at the very end.
void CheckStatement(std::string_view line) {
  static constexpr std::string_view kValueChars = "0123456789.,+-E()";
  const size_t values = line.find("values (");
  Check(values != std::string_view::npos, "statement without values");
  bool inText = false;
  for (size_t i = values + 8; i < line.size(); ++i) {
    const char c = line[i];
    if (inText) {
      if (c == '\\') {
        Check(++i < line.size(), "escape at the end of the line");
      } else if (c == '\'') {
        inText = false;
      }
    } else if (c == '\'') {
      inText = true;
    } else if (c == ';') {
      Check(i + 1 == line.size(), "';' before the end of the statement");
    } else {
      Check(kValueChars.find(c) != std::string_view::npos, "unexpected character outside a text");
    }
  }
  Check(!inText, "text not closed");
  Check(line.ends_with(");"), "statement does not end in ');'");
}

void CheckScript(const std::string& script, size_t holdings) {
  size_t lines = 0, start = 0;
  while (start < script.size()) {
    const size_t end = script.find("\r\n", start);
    Check(end != std::string::npos, "last line without CR LF");
    const std::string_view line(script.data() + start, end - start);
    Check(line.find_first_of("\r\n") == std::string_view::npos, "line break inside a line");
    if (line.starts_with("insert")) CheckStatement(line);
    ++lines;
    start = end + 2;
  }
  // set names, start transaction, delete, the depots, a blank line, delete, the holdings, commit
  Check(lines == 1 + 1 + 1 + kMaxDepots + 1 + 1 + holdings + 1, "wrong number of script lines");
  Check(script.starts_with("set names utf8mb4;\r\nstart transaction;\r\n") && script.ends_with("commit;\r\n"),
        "the script is no single transaction");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes bytes(data, size);
  const DepotNameFile depots = DecodeDepotNameFile(bytes);
  const HoldingFile holdings = DecodeHoldingFile(bytes);

  for (int k = 1; k <= kMaxDepots; ++k) Check(depots.names[k].size() <= kLenDepotName, "depot name too long");
  Check(holdings.aktien.size() <= kMaxAktien, "more than 500 holdings");
  const size_t records = size / kHoldingRecordSize;
  Check(holdings.aktien.size() + holdings.problems.size() >= std::min<size_t>(records, kMaxAktien),
        "a record neither converted nor reported");
  for (const TAktie& a : holdings.aktien) {
    Check(a.WKN.size() <= kLenWKN && a.Symbol.size() <= kLenSymbol && a.Name.size() <= kLenName &&
              a.Boerse.size() <= kLenBoerse && a.Waehrung.size() <= kLenWaehrung,
          "text longer than its field");
    Check(a.Faktor != 0, "Faktor 0 not replaced by 1");
    Check(a.Beobachten == 0 || a.Beobachten == 1, "Beobachten neither 0 nor 1");
  }
  CheckScript(BuildScript(depots, holdings), holdings.aktien.size());
  return 0;
}
