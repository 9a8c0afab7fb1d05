/*
 * Keeps each source's state in a tab-separated file and answers from it whether a source rests and
 * how many requests it has left. Times are day numbers with the time of day as fraction, so two
 * times fall on the same day when their floors are equal. Budget and rest therefore expire by
 * comparison, without a reset at midnight.
 */
#include "quotes/source_state.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/files.h"
#include "base/safe_file.h"
#include "base/text_file.h"

namespace zintra {

namespace {

// Must equal the number of fields SourceStatesText writes; lines with any other number are skipped
// on reading.
constexpr size_t kFields = 9;

std::vector<std::string> SplitTabs(const std::string& line) {
  // Starting with one field keeps empty ones: a line ending in two tabs still yields its two empty
  // last texts.
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == '\t')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// Tabs and line ends would break the line; a failure text never needs them.
std::string OneField(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  return out;
}

std::string Number(double v) {
  // Six decimals of a day are steps of about 0.09 seconds.
  char buf[32];
  snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

bool ReadNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // Text left after the number is refused. Empty text needs its own check, as do "inf" and "nan",
  // which strtod accepts.
  return !text.empty() && *end == '\0' && std::isfinite(out);
}

bool ReadCount(const std::string& text, int& out) {
  double v = 0;
  // The range is checked before the cast, which would be undefined beyond int.
  if (!ReadNumber(text, v) || v < 0 || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

SourceStates ParseSourceStates(std::string_view text) {
  SourceStates states;
  for (const std::string& line : SplitLines(text)) {
    const std::vector<std::string> f = SplitTabs(line);
    SourceState s;
    if (f.size() != kFields || f[0].empty() || !ReadNumber(f[1], s.day) || !ReadCount(f[2], s.used) ||
        !ReadNumber(f[3], s.restDay) || !ReadNumber(f[4], s.lastSuccess) || !ReadCount(f[5], s.ok) ||
        !ReadCount(f[6], s.failed))
      continue;
    s.firstFailure = f[7];
    s.formatNote = f[8];
    // If a name occurs twice, the later line wins.
    states[f[0]] = s;
  }
  return states;
}

std::string SourceStatesText(const SourceStates& states) {
  std::string text;
  for (const auto& [name, s] : states)
    text += OneField(name) + "\t" + Number(s.day) + "\t" + std::to_string(s.used) + "\t" + Number(s.restDay) +
            "\t" + Number(s.lastSuccess) + "\t" + std::to_string(s.ok) + "\t" + std::to_string(s.failed) +
            "\t" + OneField(s.firstFailure) + "\t" + OneField(s.formatNote) + "\n";
  return text;
}

SourceStates LoadSourceStates(const std::string& dir) {
  std::string content;
  FileError unread;  // no state yet: every source starts fresh
  if (!ReadTextFile(dir + kSourceStateFile, content, &unread)) return {};
  return ParseSourceStates(content);
}

bool SaveSourceStates(const std::string& dir, const SourceStates& states, std::string* err) {
  FileError error;
  if (WriteFileAtomically(dir + kSourceStateFile, SourceStatesText(states), &error)) return true;
  *err = std::string(kSourceStateFile) + ": " + OsMessage(error.err);
  return false;
}

bool Resting(const SourceState& s, double now) {
  // A rest begun at 45000.7 still holds at 45000.9 and is over at 45001.0.
  return s.restDay > 0 && std::floor(now) == std::floor(s.restDay);
}

int RequestsLeft(const SourceState& s, int limit, double now) {
  if (limit <= 0) return INT_MAX;
  // A count from another day is taken as 0 and left unchanged. With a limit of 20, 18 used leaves
  // 2, and 25 used leaves 0.
  const int used = std::floor(now) == std::floor(s.day) ? s.used : 0;
  return used >= limit ? 0 : limit - used;
}

void CountRequests(SourceState& s, int n, double now) {
  // The first count of a new day must clear the old one before adding.
  if (std::floor(now) != std::floor(s.day)) {
    s.day = std::floor(now);
    s.used = 0;
  }
  s.used += n;
}

}  // namespace zintra
