// The download plan of the quote sources: one fetch per holding key (a
// security held twice is fetched once) and one per distinct currency
// request (the ECB file once for all currencies), each with its sources in
// fallback order; and the shell text that runs it through wget.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "quotes/quote_sources.h"
#include "quotes/source_keys.h"
#include "quotes/source_state.h"

namespace zintra {

struct Portfolio;
struct TConfig;

struct PlannedRequest {
  std::string source;
  std::string url;                   // keys as placeholders, see KeyPlaceholder
  std::vector<std::string> headers;  // the same
  std::string file;                  // the answer's name in the program directory
  int pauseSeconds = 0;              // between two requests to its source
};

struct PlannedFetch {
  std::string label;                  // what failures name: "SAP.DE", "USD"
  std::string keys;                   // the holding keys it serves, for progress: "716460.DE"
  std::vector<PlannedRequest> chain;  // tried in order until one answer arrives
};

struct SourcePlan {
  std::vector<PlannedFetch> fetches;
  std::map<std::string, int> quoteFetch;   // holding key -> fetch
  std::map<std::string, int> factorFetch;  // currency -> fetch
  std::map<std::string, int> noKey;        // source -> requests passed over for a missing key
  std::map<std::string, int> resting;      // source -> requests passed over after a 429
  std::map<std::string, int> overBudget;   // source -> requests over its daily limit
  std::vector<std::string> keyNames;       // placeholder i stands for keyNames[i]
};

// "ZINTRAKEY0Z": what stands for key i in a planned URL or header. It
// survives URL encoding, so the command file can put the key in at run time.
std::string KeyPlaceholder(size_t i);

// Sources of FORMAT klassisch are left to the old quote files.
SourcePlan PlanSourceFetches(const QuoteSources& qs, const SourceKeys& keys, const SourceStates& states,
                             const Portfolio& pf, double now);

// The part of "MyWGet.Cmd" that runs the plan: a helper that fetches one
// answer to a temporary name (renamed only on success, an error body kept
// beside it with wget's -S header lines), the keys read from
// Kursquellen.Schluessel when the file runs, then one line per fetch whose
// requests fall through with "||". Empty for an empty plan.
std::string SourceFetchScript(const TConfig& cfg, const SourcePlan& plan);

// The names of the answers in the program directory begin so.
inline constexpr const char* kAnswerPrefix = "Antwort.";

// Answer files beside the answer: the headers and an error body.
inline constexpr const char* kHeaderSuffix = ".kopf";
inline constexpr const char* kErrorSuffix = ".fehler";
// The header file's last line after a failed request: "wget-exit 4".
inline constexpr const char* kWgetExitWord = "wget-exit";

}  // namespace zintra
