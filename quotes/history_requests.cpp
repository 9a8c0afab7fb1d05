/*
 * Derives history requests from the quote requests of a holding or a currency. The quote side
 * decides which sources apply and in what order; HistoryOf looks each one up by name, drops those
 * without a readable history and pairs the request for the wanted days with a HistoryShape copied
 * from the source's settings.
 */
#include "quotes/history_requests.h"

namespace zintra {

namespace {

bool ReadsHistory(const QuoteSource& s) {
  return !s.verlaufUrl.empty() &&
         (s.verlaufFormat == SourceFormat::kJson || s.verlaufFormat == SourceFormat::kCsv);
}

HistoryShape ShapeOf(const QuoteSource& s) {
  HistoryShape shape;
  // ReadsHistory lets only JSON and CSV through, so whatever is not CSV is JSON here.
  shape.format = s.verlaufFormat == SourceFormat::kCsv ? HistoryFormat::kCsv : HistoryFormat::kJson;
  shape.zeit = s.verlauf.zeit;
  shape.kurs = s.verlauf.kurs;
  shape.hoch = s.verlauf.hoch;
  shape.tief = s.verlauf.tief;
  shape.volumen = s.verlauf.volumen;
  shape.zone = s.zone;
  // FEHLER and ZEITFORMAT speak of the quote's format; a CSV history has dates.
  if (s.verlaufFormat == s.format) {
    shape.fehler = s.fehler;
    shape.zeitformat = s.zeitformat;
  }
  shape.dezimal = s.dezimal;
  // Only the first character counts; an empty trenner keeps the shape's default comma.
  if (!s.trenner.empty()) shape.trenner = s.trenner[0];
  shape.kehrwert = s.kehrwert;
  shape.leerwerte = s.leerwerte;
  return shape;
}

// The history requests of the sources the quote requests name, in their
// order: the rules, symbols and keys are the quote's.
std::vector<HistoryRequest> HistoryOf(const QuoteSources& qs, const SourceKeys& keys,
                                      const std::vector<SourceRequest>& quoteRequests, const TAktie& a,
                                      double from, double last, double now) {
  std::vector<HistoryRequest> out;
  for (const SourceRequest& r : quoteRequests) {
    const QuoteSource* s = qs.Find(r.source);
    if (!s || !ReadsHistory(*s)) continue;
    // HistoryRequestFrom takes now before from and last, unlike the functions here; all three are
    // doubles, so a mix-up would compile.
    out.push_back({HistoryRequestFrom(qs, keys, *s, a, now, from, last), ShapeOf(*s)});
  }
  return out;
}

}  // namespace

std::vector<HistoryRequest> HistoryRequestsFor(const QuoteSources& qs, const SourceKeys& keys,
                                               const TAktie& a, double from, double last, double now) {
  return HistoryOf(qs, keys, RequestsFor(qs, keys, a, now), a, from, last, now);
}

std::vector<HistoryRequest> FactorHistoryRequestsFor(const QuoteSources& qs, const SourceKeys& keys,
                                                     const std::string& currency, double from,
                                                     double last, double now) {
  // HistoryRequestFrom needs a TAktie, and FactorHolding supplies one for the bare currency text.
  return HistoryOf(qs, keys, FactorRequestsFor(qs, keys, currency, now), FactorHolding(currency), from,
                   last, now);
}

}  // namespace zintra
