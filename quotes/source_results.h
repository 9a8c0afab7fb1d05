// Reading what a run of the plan left in the program directory: each answer
// checked whole, a valid one put into the holdings, every failure named per
// source in the source's own words; answers that arrived but did not read
// send their fetch through its next sources in one more round.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "quotes/source_plan.h"

namespace zintra {

struct Portfolio;

struct SourceCounts {
  int ok = 0, failed = 0;
  bool tooMany = false;      // answered HTTP 429: it rests for the rest of the day
  int requests = 0;          // sent this run, for its daily budget
  std::string firstFailure;  // "SAP.F: HTTP 404 – No data found, symbol may be delisted" (CP850)
  std::map<std::string, int> failures;  // each failure text, how often
};

// A holding of the table that got a valid answer.
struct AnsweredHolding {
  int position = 0;
  std::string source;
};

struct SourceRun {
  std::map<std::string, SourceCounts> sources;
  std::vector<AnsweredHolding> answered;
  std::vector<std::string> notes;  // "SAP.DE: Kurssprung +63 % – Split?"
  SourcePlan again;                // the fetches of content failures, through their next sources
};

// Reads the answers of `plan` named in `results` (the run's result lines)
// from dir, into positions 1..AktienAnzahl of pf; adds to *run. Keys are
// masked in every text.
void ReadSourceAnswers(const QuoteSources& qs, const SourceKeys& keys, const SourcePlan& plan,
                       const std::string& dir, std::string_view results, Portfolio& pf, double now,
                       SourceRun* run);

// The HTTP status of wget's -S lines (the last one: after redirects), 0 without any.
int HttpStatusOf(std::string_view headerLines);

}  // namespace zintra
