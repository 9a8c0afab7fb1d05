#include "quotes/source_report.h"

#include <set>

#include "quotes/source_requests.h"

namespace zintra {

namespace {

constexpr const char* kMissingField = " fehlt (";

std::string Passed(int n, const char* why) {
  return std::to_string(n) + " " + why;
}

}  // namespace

std::vector<std::string> SourceRunLines(const SourcePlan& plan, const SourceRun& run) {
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
  for (const auto& [err, n] : counts.failures)
    if (n >= 2 && 2 * n > answers && err.find(kMissingField) != std::string::npos)
      return "Format ge\x84ndert? (" + err + ")";
  return "";
}

void UpdateSourceStates(SourceStates& states, const SourceRun& run, double now) {
  for (const auto& [name, c] : run.sources) {
    SourceState& s = states[name];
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
