/*
 * Turns the outcome of a download run into CP850 text for the user and into the state kept for
 * later. SourceRunLines reports on the run just done, from the plan's skips and the run's counts.
 * UpdateSourceStates folds the same counts into the stored states, with FormatNote's verdict, and
 * SourceOverviewLines shows those states later.
 */
#include "quotes/source_report.h"

#include <set>

#include "base/dates.h"
#include "quotes/source_requests.h"

namespace zintra {

namespace {

// FormatNote looks for this piece in the failure texts, so it must match the wording used there
// for a missing field.
constexpr const char* kMissingField = " fehlt (";

std::string Passed(int n, const char* why) {
  return std::to_string(n) + " " + why;
}

}  // namespace

std::vector<std::string> SourceRunLines(const SourcePlan& plan, const SourceRun& run) {
  // The set gives a source that was only skipped a line too, and a source that was both asked and
  // skipped just one.
  std::set<std::string> names;
  for (const auto& [name, c] : run.sources) names.insert(name);
  for (const auto* skipped : {&plan.noKey, &plan.resting, &plan.overBudget})
    for (const auto& [name, n] : *skipped) names.insert(name);
  std::vector<std::string> lines;
  for (const std::string& name : names) {
    std::vector<std::string> parts;
    const auto c = run.sources.find(name);
    if (c != run.sources.end() && c->second.requests > 0) {
      std::string part = std::to_string(c->second.ok) + " ok";
      if (c->second.failed > 0)
        part += ", " + std::to_string(c->second.failed) + " fehlgeschlagen (\xAF" + c->second.firstFailure + "\xAE)";
      if (c->second.tooMany) part += ", ruht bis morgen (HTTP 429)";
      parts.push_back(part);
    }
    if (plan.noKey.count(name)) parts.push_back(std::string(kMissingKeyText));
    // The literal is split after \x81 because a hex escape would otherwise swallow the following
    // "be" as digits.
    if (plan.resting.count(name)) parts.push_back(Passed(plan.resting.at(name), "\x81" "bergangen: ruht bis morgen (HTTP 429)"));
    if (plan.overBudget.count(name))
      parts.push_back(Passed(plan.overBudget.at(name), "\x81" "bergangen: Tageslimit erreicht"));
    std::string line = "Kurse " + name + ": ";
    for (size_t i = 0; i < parts.size(); ++i) line += (i ? "; " : "") + parts[i];
    lines.push_back(line);
  }
  return lines;
}

std::string FormatNote(const SourceCounts& counts) {
  const int answers = counts.ok + counts.failed;
  // With 8 answers, 5 equal failures pass (10 > 8) but 4 do not (8 > 8). Only one text can exceed
  // half, so the map's order does not matter.
  for (const auto& [err, n] : counts.failures)
    if (n >= 2 && 2 * n > answers && err.find(kMissingField) != std::string::npos)
      return "Format ge\x84ndert? (" + err + ")";
  return "";
}

std::vector<std::string> SourceOverviewLines(const QuoteSources& qs, const SourceStates& states,
                                             const SourceKeys& keys, double now) {
  std::vector<std::string> lines;
  for (const QuoteSource& source : qs.sources) {
    const auto found = states.find(source.name);
    if (found == states.end()) {
      lines.push_back(source.name + ": noch nicht abgefragt");
      continue;
    }
    const SourceState& st = found->second;
    const std::string success =
        st.lastSuccess > 0 ? "zuletzt ok " + DateDe(st.lastSuccess) + " " + TimeHM(st.lastSuccess) : "nie ok";
    std::string counts = std::to_string(st.ok) + " ok";
    if (st.failed > 0) counts += ", " + std::to_string(st.failed) + " fehlgeschlagen";
    lines.push_back(source.name + ": " + success + ", letzter Lauf " + counts);
    if (!st.firstFailure.empty()) lines.push_back("  \xAF" + MaskKeys(st.firstFailure, keys) + "\xAE");
    if (!st.formatNote.empty()) lines.push_back("  " + MaskKeys(st.formatNote, keys));
    if (Resting(st, now)) lines.push_back("  ruht bis morgen (HTTP 429)");
  }
  return lines;
}

void UpdateSourceStates(SourceStates& states, const SourceRun& run, double now) {
  for (const auto& [name, c] : run.sources) {
    SourceState& s = states[name];
    // Requests add up over the day's runs, while the counts below are replaced. Calling this twice
    // for one run would charge the budget twice.
    CountRequests(s, c.requests, now);
    if (c.tooMany) s.restDay = now;
    if (c.ok > 0) s.lastSuccess = now;
    s.ok = c.ok;
    s.failed = c.failed;
    s.firstFailure = c.firstFailure;
    s.formatNote = FormatNote(c);
  }
}

}  // namespace zintra
