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

// {von:FMT} and {bis:FMT} of a VERLAUF.URL: the first and the last day
// wanted ("unix": seconds at midnight UTC, {bis:unix} the end of the last
// day; otherwise the date forms of {heute:FMT}).
std::string FillHistoryDays(const std::string& url, double from, double last);

// The holding's history requests for the days from..last; sources whose
// history is in a format other than JSON or CSV are left out.
std::vector<HistoryRequest> HistoryRequestsFor(const QuoteSources& qs, const SourceKeys& keys,
                                               const TAktie& a, double from, double last, double now);
// The same for the factors of a currency into euro.
std::vector<HistoryRequest> FactorHistoryRequestsFor(const QuoteSources& qs, const SourceKeys& keys,
                                                     const std::string& currency, double from,
                                                     double last, double now);

}  // namespace zintra
