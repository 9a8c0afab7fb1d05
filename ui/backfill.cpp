/*
 * Fills the stored price history of one holding at a time. Run settles the first day, has the
 * sources tried in order until one gives readable bars, gets currency factors for a holding not in
 * euro, and stores the result. The factors stay in the Backfill object, so holdings run one after
 * another on it share them. The free functions prepare and finish such a run: they load sources
 * and keys, check a typed date, word the outcome, and create and remove the folder for the
 * fetches.
 */
#include "ui/backfill.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/files.h"
#include "base/text.h"
#include "portfolio/model.h"
#include "portfolio/settings.h"
#include "quotes/history_fetch.h"
#include "quotes/history_requests.h"
#include "storage/history_store.h"

namespace zintra {

namespace {

// Fetched a week before the first day, so that it gets its Vortag.
constexpr double kLeadDays = 7;

// An empty currency counts as euro, so such a holding is stored without factors.
bool InEuro(const TAktie& a) { return a.Waehrung.empty() || AsciiUpper(a.Waehrung) == "EUR"; }

}  // namespace

// cfg and db are held by reference and must outlive this object.
Backfill::Backfill(const TConfig& cfg, Database& db, QuoteSources sources, SourceKeys keys,
                   std::string workDir, std::chrono::milliseconds fetchTimeout)
    : cfg_(cfg),
      db_(db),
      sources_(std::move(sources)),
      keys_(std::move(keys)),
      workDir_(std::move(workDir)),
      timeout_(fetchTimeout) {}

// The first readable answer ends the loop. Failures before it pile up in message, but Run passes
// them on only when no source succeeded.
template <typename Requests>
Backfill::Fetched Backfill::FetchFirst(const Requests& requests) {
  Fetched f;
  auto fail = [&](const std::string& source, const std::string& why) {
    f.message += (f.message.empty() ? "" : "; ") + source + ": " + MaskKeys(why, keys_);
  };
  for (const auto& r : requests) {
    if (r.request.missingKey) {
      fail(r.request.source, std::string(kMissingKeyText));
      continue;
    }
    std::string body, err;
    int status = 0;
    if (!FetchHistory(cfg_, r.request, workDir_, timeout_, &body, &status, &err) ||
        !ReadHistory(r.shape, body, status, &f.bars, &err)) {
      fail(r.request.source, err);
      continue;
    }
    f.ok = true;
    f.source = r.request.source;
    return f;
  }
  if (requests.empty()) f.message = "keine Quelle mit Verlauf";
  return f;
}

// Asked up to today: {bis:unix} is the day's midnight, which ends
// yesterday's bar; bars of today are left out when stored.
Backfill::Fetched Backfill::Prices(const TAktie& a, double from, double now) {
  return FetchFirst(HistoryRequestsFor(sources_, keys_, a, from, std::floor(now), now));
}

// A from of 0 marks a currency not asked yet. With 44993 cached, a holding needing 45100 reuses
// the answer and one needing 44000 fetches again. Failures are cached alike, so they are not
// retried for each holding.
const Backfill::Fetched& Backfill::Factors(const std::string& currency, double from, double now) {
  Fetched& cached = factors_[AsciiUpper(currency)];
  if (cached.from == 0 || from < cached.from) {
    cached = FetchFirst(FactorHistoryRequestsFor(sources_, keys_, currency, from, std::floor(now), now));
    // Set after the assignment above, which resets it to 0.
    cached.from = from;
  }
  return cached;
}

HoldingBackfill Backfill::Run(const TAktie& a, double from, double now) {
  HoldingBackfill result;
  const double today = std::floor(now);
  if (from <= 0) from = std::floor(a.KaufDatum);
  if (from <= 0) {  // nothing to fill, no source asked
    result.message = "kein Kaufdatum";
    return result;
  }
  // Leaves source and message empty, which BackfillLine words as "0 Tage".
  if (from >= today) return result;
  // For a first day of 45000 this asks from 44993, while HistoryDays below still starts at 45000.
  const Fetched prices = Prices(a, from - kLeadDays, now);
  if (!prices.ok) {
    result.failed = true;
    result.message = prices.message;
    return result;
  }
  std::vector<HistoryBar> factors;
  if (!InEuro(a)) {
    const Fetched& rates = Factors(a.Waehrung, from - kLeadDays, now);
    if (!rates.ok) {
      result.failed = true;
      result.message = "Faktoren " + a.Waehrung + ": " + rates.message;
      return result;
    }
    factors = rates.bars;
  }
  result.source = prices.source;
  result.stored = StoreHistory(db_, a.AktieID, HistoryDays(prices.bars, factors, from, today));
  return result;
}

bool LoadBackfillSources(const std::string& dir, QuoteSources* sources, SourceKeys* keys,
                         std::string* warning, std::string* err) {
  return LoadQuoteSources(dir, sources, err) && LoadSourceKeys(dir, keys, warning, err);
}

bool ParseBackfillStart(const std::string& typed, double now, double* from, std::string* err) {
  const std::string text = Trim(typed);
  if (text.empty()) {
    *from = 0;
    return true;
  }
  double day = 0;
  const std::string norm = NormDate(text);
  if (norm.empty() || !ParseDateDe(norm, day)) {
    *err = "Kein g\x81ltiges Datum: " + text + " (tt.mm.jjjj)";
    return false;
  }
  // Whole days are compared: at 45000.6 the day 45000 is refused and 44999 taken.
  if (std::floor(day) >= std::floor(now)) {
    *err = "Das Datum muss vor heute liegen: " + norm;
    return false;
  }
  *from = std::floor(day);
  return true;
}

std::string BackfillLine(const TAktie& a, const HoldingBackfill& result) {
  const std::string who = a.Name + " (" + HoldingKey(a) + "): ";
  // Tested first, because a failed result carries a message too.
  if (result.failed) return who + "Fehler " + result.message;
  if (!result.message.empty()) return who + result.message;
  if (result.source.empty()) return who + "0 Tage";
  return who + std::to_string(result.stored) + " Tage (" + result.source + ")";
}

std::string MakeWorkDir(std::string* err) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/myzintra-verlauf-XXXXXX";
  // mkdtemp replaces the X's in place and needs them at the end, so the slash is added only
  // afterwards.
  if (!mkdtemp(pattern.data())) {
    *err = "Verlauf: kein Arbeitsordner (" + OsMessage(errno) + ")";
    return "";
  }
  return pattern + "/";
}

void RemoveWorkDir(const std::string& dir) {
  std::error_code ignored;  // a leftover temporary folder harms nobody
  // With an error_code, file system errors do not throw, so this can also run inside a catch
  // block.
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace zintra
