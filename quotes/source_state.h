// What the program remembers of each quote source between runs
// ("Kursquellen.Stand" in the program directory): today's requests against
// its daily budget, a rest after HTTP 429, and how its last run went.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace zintra {

inline constexpr const char* kSourceStateFile = "Kursquellen.Stand";

struct SourceState {
  double day = 0;          // the day `used` counts
  int used = 0;            // requests sent that day
  double restDay = 0;      // the day of a 429: the source rests until it ends
  double lastSuccess = 0;  // time of its last valid answer
  int ok = 0, failed = 0;  // counts of the last run
  std::string firstFailure;  // of the last run, in the source's words, keys masked (CP850)
  std::string formatNote;    // "Format geändert? (fehlt: /chart/result)" or empty
};

using SourceStates = std::map<std::string, SourceState>;  // source name -> state

// One line per source, tab-separated; a line that does not read is passed over.
SourceStates ParseSourceStates(std::string_view text);
std::string SourceStatesText(const SourceStates& states);

// Reads dir + kSourceStateFile (none: no states); writes it whole or not at all.
SourceStates LoadSourceStates(const std::string& dir);
bool SaveSourceStates(const std::string& dir, const SourceStates& states, std::string* err);

// The source rests for the rest of the day of a 429.
bool Resting(const SourceState& s, double now);
// Requests left today under a daily limit (limit 0: no limit, a large number).
int RequestsLeft(const SourceState& s, int limit, double now);
// Counts n requests sent at `now`.
void CountRequests(SourceState& s, int n, double now);

}  // namespace zintra
