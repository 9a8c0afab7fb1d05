#include "quotes/history_requests.h"

#include <cmath>
#include <cstdio>

#include "base/dates.h"

namespace zintra {

namespace {

constexpr double kUnixEpoch = 25569;  // 1970-01-01

std::string DayIn(const std::string& format, double day) {
  if (format == "unix") return std::to_string(std::llround((std::floor(day) - kUnixEpoch) * 86400));
  int y, m, d;
  DecodeDate(day, y, m, d);
  char buf[16];
  if (format == "dd.mm.yyyy")
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
  else if (format == "mm/dd/yyyy")
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", m, d, y);
  else if (format == "yyyymmdd")
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
  else
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

bool ReadsHistory(const QuoteSource& s) {
  return !s.verlaufUrl.empty() &&
         (s.verlaufFormat == SourceFormat::kJson || s.verlaufFormat == SourceFormat::kCsv);
}

HistoryShape ShapeOf(const QuoteSource& s) {
  HistoryShape shape;
  shape.format = s.verlaufFormat == SourceFormat::kCsv ? HistoryFormat::kCsv : HistoryFormat::kJson;
  shape.zeit = s.verlauf.zeit;
  shape.kurs = s.verlauf.kurs;
  shape.hoch = s.verlauf.hoch;
  shape.tief = s.verlauf.tief;
  shape.volumen = s.verlauf.volumen;
  shape.zone = s.zone;
  // FEHLER and ZEITFORMAT speak of the quote's format; a CSV history has dates.
  if (s.verlaufFormat == s.format) {
    shape.fehler = s.fehler;
    shape.zeitformat = s.zeitformat;
  }
  shape.dezimal = s.dezimal;
  if (!s.trenner.empty()) shape.trenner = s.trenner[0];
  shape.kehrwert = s.kehrwert;
  shape.leerwerte = s.leerwerte;
  return shape;
}

// The sources as their history requests see them: the URL is the filled-in
// VERLAUF.URL, so that the quote requests' rules, symbols and keys apply.
QuoteSources HistorySources(const QuoteSources& qs, double from, double last) {
  QuoteSources history = qs;
  history.sources.clear();
  for (const QuoteSource& s : qs.sources) {
    if (!ReadsHistory(s)) continue;
    history.sources.push_back(s);
    history.sources.back().url = FillHistoryDays(s.verlaufUrl, from, last);
  }
  return history;
}

std::vector<HistoryRequest> WithShapes(const QuoteSources& qs, std::vector<SourceRequest> requests) {
  std::vector<HistoryRequest> out;
  for (SourceRequest& r : requests)
    if (const QuoteSource* s = qs.Find(r.source)) out.push_back({std::move(r), ShapeOf(*s)});
  return out;
}

}  // namespace

std::string FillHistoryDays(const std::string& url, double from, double last) {
  std::string out;
  size_t pos = 0;
  while (pos < url.size()) {
    const size_t open = url.find('{', pos);
    const size_t close = open == std::string::npos ? open : url.find('}', open);
    if (close == std::string::npos) {
      out += url.substr(pos);
      break;
    }
    out += url.substr(pos, open - pos);
    const std::string field = url.substr(open + 1, close - open - 1);
    if (field.rfind("von:", 0) == 0)
      out += DayIn(field.substr(4), from);
    else if (field.rfind("bis:", 0) == 0)
      out += field == "bis:unix" ? DayIn("unix", last + 1) : DayIn(field.substr(4), last);
    else
      out += url.substr(open, close - open + 1);  // for the source's own fields
    pos = close + 1;
  }
  return out;
}

std::vector<HistoryRequest> HistoryRequestsFor(const QuoteSources& qs, const SourceKeys& keys,
                                               const TAktie& a, double from, double last, double now) {
  const QuoteSources history = HistorySources(qs, from, last);
  return WithShapes(qs, RequestsFor(history, keys, a, now));
}

std::vector<HistoryRequest> FactorHistoryRequestsFor(const QuoteSources& qs, const SourceKeys& keys,
                                                     const std::string& currency, double from,
                                                     double last, double now) {
  const QuoteSources history = HistorySources(qs, from, last);
  return WithShapes(qs, FactorRequestsFor(history, keys, currency, now));
}

}  // namespace zintra
