// What to fetch for one holding or one currency factor: its sources in
// fallback order, each with its URL filled in.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "portfolio/model.h"
#include "quotes/quote_sources.h"
#include "quotes/source_keys.h"

namespace zintra {

struct SourceRequest {
  std::string source;
  std::string url;
  std::vector<std::string> headers;
  bool missingKey = false;  // the URL needs a key that is not set: "ohne Schlüssel übergangen"
};

inline constexpr std::string_view kMissingKeyText =
    "ohne Schl\x81ssel \x81"
    "bergangen";

// The headers as wget's --header options, each quoted by quote. The sources'
// texts are UTF-8 already, as the server is to read them: nothing converts.
std::string WgetHeaderWords(const std::vector<std::string>& headers,
                            const std::function<std::string(const std::string&)>& quote);

// WKN[.Boerse], else Symbol, as in the download file.
std::string HoldingKey(const TAktie& a);
// The holding's symbol for one source: from [ZUORDNUNG], else
// Symbol + "." + the [BOERSEN] code, else Symbol. In UTF-8, as the file and
// the services write it.
std::string SymbolFor(const QuoteSources& qs, const TAktie& a, const std::string& source);
// One source's request for the holding, whatever the rules say.
SourceRequest RequestFrom(const QuoteSources& qs, const SourceKeys& keys, const QuoteSource& s,
                          const TAktie& a, double now);
// The history of the days von..bis from one source: its VERLAUF.URL with
// {von:FMT} and {bis:FMT} filled in.
SourceRequest HistoryRequestFrom(const QuoteSources& qs, const SourceKeys& keys, const QuoteSource& s,
                                 const TAktie& a, double now, double von, double bis);
// The stand-in holding whose fields fill a factor request's URL.
TAktie FactorHolding(const std::string& currency);
std::vector<SourceRequest> RequestsFor(const QuoteSources& qs, const SourceKeys& keys, const TAktie& a,
                                       double now);
std::vector<SourceRequest> FactorRequestsFor(const QuoteSources& qs, const SourceKeys& keys,
                                             const std::string& currency, double now);

}  // namespace zintra
