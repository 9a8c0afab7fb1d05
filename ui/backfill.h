// Filling the quote history of holdings from their sources' history
// answers: what the backfill key and /VERLAUF on the command line run.
#pragma once
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "portfolio/history_bar.h"
#include "quotes/quote_sources.h"
#include "quotes/source_keys.h"

namespace zintra {

class Database;
struct TAktie;
struct TConfig;

// One holding's outcome.
struct HoldingBackfill {
  int stored = 0;        // days stored
  bool failed = false;   // no source gave a usable answer (nothing stored)
  std::string source;    // the source whose answer was stored
  std::string message;   // why it failed, per source ("yahoo: HTTP 404 - ..."), keys masked;
                         // or why nothing was asked ("kein Kaufdatum")
};

// A backfill run over several holdings: one fetch per holding, the factors
// of a currency once (kept for the run; a holding's bars are not, so that a
// run's memory does not grow with the holdings).
class Backfill {
 public:
  // workDir: a folder of the run's own for the answers (ends in "/").
  Backfill(const TConfig& cfg, Database& db, QuoteSources sources, SourceKeys keys, std::string workDir,
           std::chrono::milliseconds fetchTimeout);
  // Fills a's history from `from` (its KaufDatum when 0) to yesterday (of now).
  HoldingBackfill Run(const TAktie& a, double from, double now);

 private:
  struct Fetched {
    double from = 0;
    bool ok = false;
    std::vector<HistoryBar> bars;
    std::string source, message;
  };
  template <typename Requests>
  Fetched FetchFirst(const Requests& requests);
  Fetched Prices(const TAktie& a, double from, double now);
  const Fetched& Factors(const std::string& currency, double from, double now);

  const TConfig& cfg_;
  Database& db_;
  QuoteSources sources_;
  SourceKeys keys_;
  std::string workDir_;
  std::chrono::milliseconds timeout_;
  std::map<std::string, Fetched> factors_;  // currency -> answer
};

// The sources and keys of the program directory for a backfill; false with
// *err when Kursquellen.Cfg or the keys file cannot be read. *warning: the
// keys file may be read by others.
bool LoadBackfillSources(const std::string& dir, QuoteSources* sources, SourceKeys* keys,
                         std::string* warning, std::string* err);

// The first day of a backfill from a typed date (dd.mm.yyyy): 0 for blank
// (each holding's purchase date). False with *err for no date or a day from
// today (of now) on; a day before the purchase is allowed.
bool ParseBackfillStart(const std::string& typed, double now, double* from, std::string* err);

// "SAP SE (716460.DE): 512 Tage (yahoo)" or "...: Fehler yahoo: HTTP 404 - ..."
std::string BackfillLine(const TAktie& a, const HoldingBackfill& result);

// A folder for one run's answers under the system's temporary folder; ""
// with *err on failure. RemoveWorkDir removes it with what is left inside.
std::string MakeWorkDir(std::string* err);
void RemoveWorkDir(const std::string& dir);

}  // namespace zintra
