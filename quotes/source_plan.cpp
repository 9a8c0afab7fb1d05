/*
 * Decides which quote and currency requests to make and writes the shell text that runs them
 * through wget. PlanSourceFetches sends the holdings and then the currencies through one Planner,
 * so request counts and known chains are shared between both; SourceFetchScript turns the finished
 * plan into helper functions, key variables and one line per fetch. Keys travel through the plan
 * as numbered placeholders, and QuotedWithKeys swaps each for the shell variable of the same
 * number. That number is the index in keyNames, so the order of this list must not change between
 * planning and writing.
 */
#include "quotes/source_plan.h"

#include <cstdio>

#include "base/cp850.h"
#include "base/text.h"
#include "portfolio/model.h"
#include "portfolio/settings.h"
#include "portfolio/sort_orders.h"
#include "quotes/download_cmd.h"
#include "quotes/download_results.h"
#include "quotes/shell_quote.h"
#include "quotes/source_requests.h"

namespace zintra {

namespace {

constexpr const char* kKeyFile = "Kursquellen.Schluessel";

// Letters, digits, "-" and "_" of a source name; a file name never leaves the directory.
std::string FileWord(const std::string& text) {
  // Other bytes each become "_", so "A/B" and "A_B" give the same word. The hash behind it in the
  // file name covers the real source name and keeps the two apart.
  std::string out;
  for (unsigned char c : text)
    out += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ? char(c) : '_';
  return out;
}

// Sixteen hex digits that depend on the text alone, so an unchanged request gets the same file
// name in every run.
std::string Hash(const std::string& text) {
  unsigned long long h = 1469598103934665603ULL;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  char buf[20];
  snprintf(buf, sizeof buf, "%016llx", h);
  return buf;
}

// The keys with placeholders for values: the URL carries no key until the file runs.
SourceKeys Placeholders(const SourceKeys& keys, std::vector<std::string>& names) {
  SourceKeys out;
  for (const auto& [name, value] : keys.keys) {
    // The size is read before the name is added, so placeholder i and names[i] belong together.
    out.keys[name] = KeyPlaceholder(names.size());
    names.push_back(name);
  }
  return out;
}

// Builds one plan. It holds references to the sources, keys and states, which must outlive it, and
// Take moves the plan out, so that call comes last.
class Planner {
 public:
  Planner(const QuoteSources& qs, const SourceKeys& keys, const SourceStates& states, double now)
      : qs_(qs), keys_(keys), states_(states), now_(now) {
    // Set in the body because shown_ is declared before plan_: an initialiser for it would use
    // plan_.keyNames before that exists.
    shown_ = Placeholders(keys, plan_.keyNames);
  }

  // The chain of a holding or currency; a chain already planned is shared.
  int Add(const std::string& label, const std::string& key, const std::vector<SourceRequest>& real,
          const std::vector<SourceRequest>& shown) {
    PlannedFetch fetch{label, key, {}};
    std::string identity;
    // The lists are the same requests built with real keys and with placeholders, and must match
    // in order. The real one tells whether a key is missing; the shown one goes into the plan.
    for (size_t i = 0; i < real.size() && i < shown.size(); ++i) {
      const QuoteSource* source = qs_.Find(real[i].source);
      if (!source || source->format == SourceFormat::kKlassisch) continue;
      // A request passed over is counted under the first reason that applies: missing key, then
      // rest, then daily limit. The next source in the chain is still tried.
      if (real[i].missingKey) {
        ++plan_.noKey[real[i].source];
        continue;
      }
      const SourceState state = StateOf(real[i].source);
      if (Resting(state, now_)) {
        ++plan_.resting[real[i].source];
        continue;
      }
      // The states do not change during planning, so the requests already planned are held against
      // what is left: with 3 left, the fourth is passed over. Fallbacks count too, although they
      // may never run.
      if (planned_[real[i].source] >= RequestsLeft(state, source->tageslimit, now_)) {
        ++plan_.overBudget[real[i].source];
        continue;
      }
      ++planned_[real[i].source];
      PlannedRequest r{shown[i].source, shown[i].url, shown[i].headers, "", source->abstandSeconds};
      // Source, URL and headers make up a request's identity. They hold placeholders here, so no
      // key value enters the file name's hash.
      std::string what = r.source + "\n" + r.url;
      for (const std::string& h : r.headers) what += "\n" + h;
      r.file = kAnswerPrefix + FileWord(r.source) + "." + Hash(what);
      identity += what + "\n\n";
      fetch.chain.push_back(std::move(r));
    }
    // With -1 the callers make no entry, so the holding or currency is missing from the plan's
    // maps.
    if (fetch.chain.empty()) return -1;
    const auto known = byIdentity_.find(identity);
    if (known != byIdentity_.end()) {
      // Two currencies read from the same file share one fetch, labelled "USD CHF" for instance.
      plan_.fetches[known->second].label += " " + label;
      plan_.fetches[known->second].keys += " " + key;
      return known->second;
    }
    plan_.fetches.push_back(std::move(fetch));
    return byIdentity_[identity] = static_cast<int>(plan_.fetches.size()) - 1;
  }

  void AddHolding(const TAktie& a) {
    const std::string key = HoldingKey(a);
    if (plan_.quoteFetch.count(key)) return;
    const std::vector<SourceRequest> real = RequestsFor(qs_, keys_, a, now_);
    // Progress names the security as its first source knows it.
    const std::string label = real.empty() ? key : SymbolFor(qs_, a, real.front().source);
    // Both lists are built with the same now_, so any times in them agree.
    const int f = Add(label, key, real, RequestsFor(qs_, shown_, a, now_));
    if (f >= 0) plan_.quoteFetch[key] = f;
  }

  void AddCurrency(const std::string& cur) {
    if (cur == "EUR" || cur.empty() || plan_.factorFetch.count(cur)) return;
    const int f =
        Add(cur, cur, FactorRequestsFor(qs_, keys_, cur, now_), FactorRequestsFor(qs_, shown_, cur, now_));
    if (f >= 0) plan_.factorFetch[cur] = f;
  }

  SourcePlan Take() { return std::move(plan_); }

 private:
  SourceState StateOf(const std::string& source) const {
    const auto s = states_.find(source);
    return s == states_.end() ? SourceState{} : s->second;
  }

  const QuoteSources& qs_;
  const SourceKeys& keys_;
  const SourceStates& states_;
  double now_;
  SourceKeys shown_;
  SourcePlan plan_;
  std::map<std::string, int> planned_;
  std::map<std::string, int> byIdentity_;
};

// A planned text in single quotes, each placeholder turned into its
// variable, filled in when the file runs.
std::string QuotedWithKeys(const std::string& text, const SourcePlan& plan) {
  // Quoting comes first and leaves the placeholder whole, as it is only letters and digits. The
  // replacement closes the single quotes, adds the variable in double quotes and opens them again:
  // 'k=ZINTRAKEY0Z&s=A' becomes 'k='"$zintra_key0"'&s=A'.
  std::string quoted = ShellQuote(text);
  for (size_t i = 0; i < plan.keyNames.size(); ++i)
    ReplaceAll(quoted, KeyPlaceholder(i), "'\"$zintra_key" + std::to_string(i) + "\"'");
  return quoted;
}

// zintra_get FILE NAME WGET-ARGUMENTS: the answer to FILE.part, renamed to
// FILE when wget succeeded; an error body goes to FILE.fehler and the
// headers to FILE.kopf. A directory or a link at any of these names is
// never written through.
std::string GetFunction(const TConfig& cfg, const std::string& dir) {
  // The text is a shell function whose return status drives the "||" chain. Since wget writes to
  // the .part name, an answer appears under its final name only when complete. The exit word is
  // appended after wget has ended, which makes it the last line of the header file. A failed
  // request leaves an earlier answer of that name in place.
  const std::string program = ShellQuote(WgetProgram(cfg));
  // Results are appended to the file named by the variable, or dropped when it is unset or empty.
  const std::string report = " >>\"${" + std::string(kResultVariable) + ":-/dev/null}\"";
  return "zintra_get() {\n"
         "  zintra_t=" + ShellQuote(dir) + "\"$1\"; zintra_name=$2; shift 2\n"
         "  zintra_part=\"$zintra_t" + kPartSuffix + "\"\n"
         "  for zintra_f in \"$zintra_t\" \"$zintra_part\" \"$zintra_t" + kErrorSuffix + "\" \"$zintra_t" +
         kHeaderSuffix + "\"; do\n"
         "    if [ -d \"$zintra_f\" ] || [ -L \"$zintra_f\" ]; then printf '" + kFailed +
         " %s\\n' \"$zintra_name\"" + report + "; zintra_part=; zintra_name=; return 1; fi\n"
         "  done\n"
         "  rm -f -- \"$zintra_part\" \"$zintra_t" + kErrorSuffix + "\"\n"
         "  " + program + " " + cfg.WGETOPTIONS + " -q -S --content-on-error -O \"$zintra_part\" \"$@\" 2>\"$zintra_t" +
         kHeaderSuffix + "\"\n"
         "  zintra_rc=$?\n"
         "  if [ \"$zintra_rc\" -eq 0 ] && mv -f -- \"$zintra_part\" \"$zintra_t\"; then\n"
         "    printf '" + kFetched + " %s\\n' \"$zintra_name\"" + report + "; zintra_part=; zintra_name=; return 0\n"
         "  fi\n"
         "  printf '" + kWgetExitWord + " %s\\n' \"$zintra_rc\" >>\"$zintra_t" + kHeaderSuffix + "\"\n"
         "  [ -f \"$zintra_part\" ] && mv -f -- \"$zintra_part\" \"$zintra_t" + kErrorSuffix + "\"\n"
         "  printf '" + kFailed + " %s\\n' \"$zintra_name\"" + report + "; zintra_part=; zintra_name=; return 1\n"
         "}\n";
}

// zintra_key NAME: the key's value from the keys file, read when the file runs.
std::string KeyFunction(const std::string& dir) {
  // A missing keys file yields an empty value and no error. The read takes the name up to the
  // first blank and the rest as the value, -r keeps backslashes as they are, and a carriage return
  // at the end is cut off for files with CRLF line ends.
  return "zintra_key() {\n"
         "  [ -f " + ShellQuote(dir + kKeyFile) + " ] || return 0\n"
         "  while IFS=' \t' read -r zintra_n zintra_v; do\n"
         "    [ \"$zintra_n\" = \"$1\" ] && { printf '%s' \"${zintra_v%\"$(printf '\\r')\"}\"; return 0; }\n"
         "  done <" + ShellQuote(dir + kKeyFile) + "\n"
         "}\n";
}

// One request; its source's mark says that the next one to it pauses first.
std::string RequestText(const PlannedRequest& r, const SourcePlan& plan, std::map<std::string, int>& sourceIds) {
  // A new source gets the next free number, a known one keeps its own. The map is shared by all
  // fetches, so pauses also hold between different fetches.
  const int source = sourceIds.emplace(r.source, static_cast<int>(sourceIds.size())).first->second;
  const std::string mark = "zintra_q" + std::to_string(source);
  std::string text = "{ ";
  // The mark is still empty at the first request to a source, so that one does not wait. It is set
  // before the download starts, so a failed request also makes the next one pause.
  if (r.pauseSeconds > 0) text += "[ -z \"$" + mark + "\" ] || sleep " + std::to_string(r.pauseSeconds) + "; ";
  // The file name is passed twice: as the target in the directory and as the name in the results.
  text += mark + "=1; zintra_get " + ShellQuote(r.file) + " " + ShellQuote(r.file);
  text += WgetHeaderWords(r.headers, [&](const std::string& h) { return QuotedWithKeys(h, plan); });
  return text + " " + QuotedWithKeys(r.url, plan) + "; }";
}

}  // namespace

std::string KeyPlaceholder(size_t i) { return "ZINTRAKEY" + std::to_string(i) + "Z"; }

SourcePlan PlanSourceFetches(const QuoteSources& qs, const SourceKeys& keys, const SourceStates& states,
                             const Portfolio& pf, double now) {
  Planner planner(qs, keys, states, now);
  // Holdings are planned before currencies and so draw first on a source's daily limit. The same
  // view is then sorted again by currency; repeated currencies are skipped in AddCurrency.
  Positions view = TablePositions(pf);
  SortWknBoerse(pf, view);
  for (int i : view) planner.AddHolding(pf.Aktien[i]);
  SortWaehrung(pf, view);
  for (int i : view) planner.AddCurrency(pf.Aktien[i].Waehrung);
  return planner.Take();
}

std::string SourceFetchScript(const TConfig& cfg, const SourcePlan& plan) {
  if (plan.fetches.empty()) return "";
  std::string out = GetFunction(cfg, cfg.ZINTRAPFAD);
  // The key variables must be set before the request lines, which expand them.
  if (!plan.keyNames.empty()) out += KeyFunction(cfg.ZINTRAPFAD);
  for (size_t i = 0; i < plan.keyNames.size(); ++i)
    out += "zintra_key" + std::to_string(i) + "=$(zintra_key " + ShellQuote(plan.keyNames[i]) + ")\n";
  std::map<std::string, int> sourceIds;
  const std::string total = std::to_string(plan.fetches.size());
  for (size_t n = 0; n < plan.fetches.size(); ++n) {
    const PlannedFetch& f = plan.fetches[n];
    // Names the first source of the chain, even if a fallback answers in the end; front() relies
    // on Add never storing an empty chain. The holding keys follow in brackets only where they
    // differ from the label.
    out += "printf 'Anfrage %s von %s: %s\\n' " + std::to_string(n + 1) + " " + total + " " +
           ShellQuote(Cp850ToUtf8(f.chain.front().source + " " + f.label + (f.keys == f.label ? "" : " (" + f.keys + ")"))) + "\n";
    std::string line;
    for (const PlannedRequest& r : f.chain) line += (line.empty() ? "" : " || ") + RequestText(r, plan, sourceIds);
    // The closing ":" gives the line a success status even when every source in the chain has
    // failed.
    out += line + " || :\n";
  }
  return out;
}

}  // namespace zintra
