// What to fetch for a holding's history (or a currency's factors): its
// sources with a VERLAUF.URL, in fallback order, each URL filled in for the
// days wanted, and how each answer is read.
#pragma once
#include <string>
#include <vector>

#include "quotes/history_answers.h"
#include "quotes/quote_sources.h"
#include "quotes/source_keys.h"
#include "quotes/source_requests.h"

namespace zintra {

struct TAktie;

struct HistoryRequest {
  SourceRequest request;
  HistoryShape shape;
};

// The holding's history requests for the days from..to, the values of
// {von:FMT} and {bis:FMT} in VERLAUF.URL; sources whose history is in a
// format other than JSON or CSV are left out.
std::vector<HistoryRequest> HistoryRequestsFor(const QuoteSources& qs, const SourceKeys& keys,
                                               const TAktie& a, double from, double to, double now);
// The same for the factors of a currency into euro.
std::vector<HistoryRequest> FactorHistoryRequestsFor(const QuoteSources& qs, const SourceKeys& keys,
                                                     const std::string& currency, double from,
                                                     double to, double now);

}  // namespace zintra
