/*
 * Puts one answer body through both readers, as a holding's quote and as a currency factor, and
 * tests with Check what each one returns. FuzzSource supplies the source for this from
 * configuration text that it parses once and then keeps for later inputs.
 */
#include "fuzz/source_answer_check.h"

#include <cmath>
#include <map>
#include <string>

#include "base/dates.h"
#include "fuzz/fuzz_env.h"
#include "portfolio/model.h"
#include "quotes/source_answers.h"

namespace zintra::fuzz {

void CheckSourceAnswer(const QuoteSource& source, std::string_view body) {
  // A fixed clock keeps the result of a body independent of the day of the run.
  const double now = EncodeDate(2027, 1, 4) + EncodeTime(23, 0, 0);
  TAktie holding;
  holding.Symbol = "SAP";
  holding.Waehrung = "EUR";
  QuoteAnswer a;
  std::string err;
  if (ReadAnswer(source, body, 200, holding, now, &a, &err)) {
    Check(std::isfinite(a.kurs) && a.kurs > 0, "a taken quote has a price above 0");
    // Times count in days, so 1.0 / 24 is one hour and the limit here is 05.01.2027 00:00.
    Check(a.zeit <= now + 1.0 / 24, "a taken quote is at most an hour ahead");
  } else {
    Check(!err.empty(), "a refused answer says why");
  }
  double factor = 0, zeit = 0;
  if (ReadFactorAnswer(source, body, 404, "USD", now, &factor, &zeit, &err))
    Check(false, "an answer with HTTP 404 is never taken");
  if (ReadFactorAnswer(source, body, 200, "USD", now, &factor, &zeit, &err))
    Check(std::isfinite(factor) && factor > 0, "a taken factor is above 0");
}

const QuoteSource& FuzzSource(std::string_view name, std::string_view ownText) {
  static std::map<std::string, QuoteSources> parsed;
  const std::string text(ownText.empty() ? BuiltInQuoteSources() : ownText);
  auto it = parsed.find(text);
  if (it == parsed.end()) {
    QuoteSources qs;
    std::string err;
    Check(ParseQuoteSources(text, "Kursquellen.Cfg", &qs, &err), "the fuzzed sources parse");
    // Nodes of a std::map stay in place on later inserts, so references returned earlier remain
    // valid.
    it = parsed.emplace(text, std::move(qs)).first;
  }
  const QuoteSource* s = it->second.Find(name);
  Check(s != nullptr, "the fuzzed source exists");
  return *s;
}

}  // namespace zintra::fuzz
