// A history answer into bars, read from memory: the first byte picks the
// source's shape and the HTTP status, the rest is the body.
#include <cmath>

#include "fuzz/fuzz_env.h"
#include "quotes/history_answers.h"

using namespace zintra;
using zintra::fuzz::Check;

namespace {

HistoryShape ShapeFor(uint8_t pick) {
  HistoryShape s;
  switch (pick % 4) {
    case 0:  // the portal's parallel arrays, its offset in the answer
      s.zeit = "/chart/result/0/timestamp";
      s.kurs = "/chart/result/0/indicators/quote/0/close";
      s.hoch = "/chart/result/0/indicators/quote/0/high/*";
      s.volumen = "/chart/result/0/indicators/quote/0/volume";
      s.fehler = {"/chart/error/description"};
      s.zone = "/chart/result/0/meta/gmtoffset";
      break;
    case 1:  // an array of objects, a named zone
      s.zeit = "/*/t";
      s.kurs = "/*/c";
      s.zone = "America/New_York";
      break;
    case 2:  // the ECB's CSV
      s.format = HistoryFormat::kCsv;
      s.zeit = "TIME_PERIOD";
      s.kurs = "OBS_VALUE";
      s.kehrwert = true;
      break;
    default:  // a German CSV
      s.format = HistoryFormat::kCsv;
      s.zeit = "Datum";
      s.kurs = "Schluss";
      s.tief = "Tief";
      s.trenner = ';';
      s.dezimal = ',';
      s.leerwerte = {"-"};
      break;
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const HistoryShape shape = ShapeFor(data[0]);
  const int status = (data[0] & 0x80) ? 404 : 200;
  std::vector<HistoryBar> bars;
  std::string err;
  const bool read = ReadHistory(shape, fuzz::AsText(data + 1, size - 1), status, &bars, &err);
  Check(read == err.empty(), "a failure without its message, or a message without a failure");
  Check(!read || status == 200, "an HTTP failure read as history");
  for (const HistoryBar& bar : bars) {
    Check(std::isfinite(bar.close) && bar.close > 0, "a bar without a close");
    Check(std::isfinite(bar.day) && bar.day == std::floor(bar.day), "a bar's day with a time");
  }
  return 0;
}
