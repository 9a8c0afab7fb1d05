/*
 * Reads the files a download run left and puts valid answers into the portfolio. Reader follows
 * each fetch's chain of sources as far as results names its files, and counts requests, successes
 * and failures per source. The first answer that reads as a whole ends the chain. One that arrived
 * but did not read sends the fetch's remaining sources into run->again, a plan for a further
 * round.
 */
#include "quotes/source_results.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "base/text.h"
#include "base/text_file.h"
#include "portfolio/model.h"
#include "quotes/download_results.h"
#include "quotes/source_answers.h"
#include "quotes/source_requests.h"

namespace zintra {

namespace {

constexpr size_t kMaxAnswerBytes = 8 << 20;
// Applies to the whole shown text, label included.
constexpr size_t kMaxShownFailure = 160;

// A file that cannot be read gives the same empty text as an empty one; callers tell the cases
// apart by the status and wget's exit code.
std::string FileText(const std::string& path) {
  std::string content;
  FileError unread;  // no answer file: the request got none
  if (ReadLeftFile(path, kMaxAnswerBytes, content, &unread) != LeftFile::Read) return "";
  return content;
}

// wget's own exit code after a request without an answer.
int WgetExit(std::string_view headerLines) {
  int code = 0;
  for (const std::string& line : SplitLines(headerLines)) {
    // The blank keeps a longer word with the same beginning from matching. The last such line
    // counts, and 0 means there was none.
    const std::string word = std::string(kWgetExitWord) + " ";
    if (line.compare(0, word.size(), word) == 0) code = std::atoi(line.c_str() + word.size());
  }
  return code;
}

std::string WithoutAnswer(int wgetExit) {
  switch (wgetExit) {
    case 4: return "keine Verbindung";
    case 5: return "TLS-Fehler";
    default: return "keine Antwort (wget " + std::to_string(wgetExit) + ")";
  }
}

// The positions of the holdings a quote fetch serves.
std::vector<int> HoldingsOf(const SourcePlan& plan, int fetch, const Portfolio& pf) {
  std::vector<int> out;
  // Holdings sit at positions 1..AktienAnzahl. Several holdings with the same key share one fetch,
  // so the result can have more than one entry.
  for (int i = 1; i <= pf.AktienAnzahl; ++i) {
    const auto f = plan.quoteFetch.find(HoldingKey(pf.Aktien[i]));
    if (f != plan.quoteFetch.end() && f->second == fetch) out.push_back(i);
  }
  return out;
}

std::vector<std::string> CurrenciesOf(const SourcePlan& plan, int fetch) {
  std::vector<std::string> out;
  for (const auto& [cur, f] : plan.factorFetch)
    if (f == fetch) out.push_back(cur);
  return out;
}

void Apply(const QuoteAnswer& q, TAktie& a) {
  a.AktKurs = q.kurs;
  a.Vortag = q.vortag;
  a.TagHoch = q.hoch;
  a.TagTief = q.tief;
  // Clamped before the cast, since converting a double outside the int32 range is undefined: 3e9
  // becomes 2147483647, and -5 becomes 0.
  a.HandelsVolumen = static_cast<int32_t>(std::min<double>(std::max(q.volumen, 0.0), INT32_MAX));
  a.AktKursZeit = q.zeit;
  // Other currencies get their Faktor from ApplyFactors.
  if (a.Waehrung == "EUR") a.Faktor = 1;
}

// Does one round of reading. It keeps references to its arguments, so they must outlive it. The
// plan must not be run->again itself, because PlanAgain adds to that while the plan is being read.
class Reader {
 public:
  Reader(const QuoteSources& qs, const SourceKeys& keys, const SourcePlan& plan, const std::string& dir,
         std::string_view results, Portfolio& pf, double now, SourceRun* run)
      : qs_(qs), keys_(keys), plan_(plan), dir_(dir), results_(ResultsByName(results)), pf_(pf), now_(now),
        run_(run) {}

  void ReadAll() {
    for (size_t f = 0; f < plan_.fetches.size(); ++f) ReadFetch(static_cast<int>(f));
  }

 private:
  // For a request that did not arrive, text holds the error file instead of the answer. A status
  // of 0 means that no HTTP status line was found.
  struct Body {
    std::string text;
    int status = 0;
    int wgetExit = 0;
  };

  void ReadFetch(int f) {
    const PlannedFetch& fetch = plan_.fetches[f];
    for (size_t j = 0; j < fetch.chain.size(); ++j) {
      const PlannedRequest& r = fetch.chain[j];
      const auto result = results_.find(r.file);
      if (result == results_.end()) return;  // not run: stopped before it
      SourceCounts& counts = run_->sources[r.source];
      // Counted before the source is looked up, so a request already sent is charged even if its
      // source is no longer configured.
      ++counts.requests;
      const QuoteSource* source = qs_.Find(r.source);
      if (!source) return;
      const Body body = BodyOf(r, result->second);
      if (body.status == 429) counts.tooMany = true;
      std::string err;
      // Without any status, wget's exit code is all there is to report. With one, as after a 404,
      // ReadInto gets the status and the error file's text.
      if (body.status == 0 && !result->second) {
        err = WithoutAnswer(body.wgetExit);
      } else if (ReadInto(*source, body, f, &err)) {
        ++counts.ok;
        return;
      }
      // Keys are masked before the text is stored, so neither failures nor firstFailure receives
      // the raw err.
      Fail(counts, Shown(f, r.source), MaskKeys(err, keys_));
      // A request that did not arrive goes on to the next one in the chain. With sources A, B and
      // C, where A gave a 404 and B arrived unreadable, both count as failed and only C is planned
      // again.
      if (result->second) {  // it arrived but did not read: one more round
        PlanAgain(f, j + 1);
        return;
      }
    }
  }

  // A failure names the security as the source knows it, a factor by its currency.
  std::string Shown(int f, const std::string& source) const {
    const std::vector<int> holdings = HoldingsOf(plan_, f, pf_);
    return holdings.empty() ? plan_.fetches[f].label : SymbolFor(qs_, pf_.Aktien[holdings.front()], source);
  }

  Body BodyOf(const PlannedRequest& r, bool arrived) const {
    const std::string base = dir_ + r.file;
    const std::string headers = FileText(base + kHeaderSuffix);
    return Body{FileText(arrived ? base : base + kErrorSuffix), HttpStatusOf(headers), WgetExit(headers)};
  }

  // Every holding or currency the fetch serves reads, or none is changed.
  bool ReadInto(const QuoteSource& source, const Body& body, int f, std::string* err) {
    const std::vector<int> holdings = HoldingsOf(plan_, f, pf_);
    // Answers and factors are first collected aside. The portfolio is changed only after the last
    // of them has read, which keeps the fetch all or nothing.
    std::vector<QuoteAnswer> answers(holdings.size());
    for (size_t i = 0; i < holdings.size(); ++i)
      if (!ReadAnswer(source, body.text, body.status, pf_.Aktien[holdings[i]], now_, &answers[i], err))
        return false;
    const std::vector<std::string> currencies = CurrenciesOf(plan_, f);
    std::vector<double> factors(currencies.size());
    for (size_t i = 0; i < currencies.size(); ++i) {
      double zeit = 0;
      if (!ReadFactorAnswer(source, body.text, body.status, currencies[i], now_, &factors[i], &zeit, err))
        return false;
    }
    for (size_t i = 0; i < holdings.size(); ++i) {
      Apply(answers[i], pf_.Aktien[holdings[i]]);
      run_->answered.push_back({holdings[i], source.name});
      if (!answers[i].note.empty()) run_->notes.push_back(plan_.fetches[f].label + ": " + answers[i].note);
    }
    // Kept for the whole round, so a factor also reaches holdings whose quotes are read by later
    // fetches.
    for (size_t i = 0; i < currencies.size(); ++i) factors_[currencies[i]] = factors[i];
    ApplyFactors();
    return true;
  }

  // A factor read after its holdings' quotes, or before: each holding in
  // the currency takes it.
  void ApplyFactors() {
    // Sets Faktor on holdings in the currency even if their own quote failed. A later round, with
    // a new Reader, thus finds it already set.
    for (int i = 1; i <= pf_.AktienAnzahl; ++i) {
      const auto f = factors_.find(pf_.Aktien[i].Waehrung);
      if (f != factors_.end()) pf_.Aktien[i].Faktor = f->second;
    }
  }

  void Fail(SourceCounts& counts, const std::string& label, const std::string& err) {
    ++counts.failed;
    // Counted without the label, so that the same failure for different securities adds up;
    // FormatNote depends on this.
    ++counts.failures[err];
    if (counts.firstFailure.empty()) counts.firstFailure = Cut(VisibleControls(label + ": " + err), kMaxShownFailure);
  }

  void PlanAgain(int f, size_t from) {
    const PlannedFetch& fetch = plan_.fetches[f];
    // The chain is used up, so the fetch gets no further round.
    if (from >= fetch.chain.size()) return;
    SourcePlan& again = run_->again;
    again.keyNames = plan_.keyNames;
    // Taken before push_back, this is the index the new fetch will have.
    const int index = static_cast<int>(again.fetches.size());
    again.fetches.push_back(
        {fetch.label, fetch.keys, {fetch.chain.begin() + static_cast<long>(from), fetch.chain.end()}});
    // HoldingsOf and CurrenciesOf find what a fetch serves through these maps, so its entries must
    // move to the new index.
    for (const auto& [key, g] : plan_.quoteFetch)
      if (g == f) again.quoteFetch[key] = index;
    for (const auto& [cur, g] : plan_.factorFetch)
      if (g == f) again.factorFetch[cur] = index;
  }

  const QuoteSources& qs_;
  const SourceKeys& keys_;
  const SourcePlan& plan_;
  const std::string& dir_;
  std::map<std::string, bool> results_;
  Portfolio& pf_;
  double now_;
  SourceRun* run_;
  std::map<std::string, double> factors_;
};

}  // namespace

int HttpStatusOf(std::string_view headerLines) {
  int status = 0;
  for (const std::string& raw : SplitLines(headerLines)) {
    // wget indents the -S lines, so they are trimmed first. After a redirect, "HTTP/1.1 301"
    // followed by "HTTP/1.1 200" yields 200.
    const std::string line = Trim(raw);
    if (line.compare(0, 5, "HTTP/") != 0) continue;
    const size_t blank = line.find(' ');
    if (blank != std::string::npos) status = std::atoi(line.c_str() + blank + 1);
  }
  return status;
}

// File names are appended to dir as it is, so it must end with its separator.
void ReadSourceAnswers(const QuoteSources& qs, const SourceKeys& keys, const SourcePlan& plan,
                       const std::string& dir, std::string_view results, Portfolio& pf, double now,
                       SourceRun* run) {
  Reader(qs, keys, plan, dir, results, pf, now, run).ReadAll();
}

}  // namespace zintra
