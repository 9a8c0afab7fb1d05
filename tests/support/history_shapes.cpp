/*
 * Describes each source by slash-separated paths for the chart's JSON or by column names for CSV;
 * fields a source lacks keep their defaults.
 */
#include "support/history_shapes.h"

namespace zintra::test {

HistoryShape ChartShape() {
  HistoryShape s;
  const std::string quote = "/chart/result/0/indicators/quote/0/";
  s.zeit = "/chart/result/0/timestamp/*";
  s.kurs = quote + "close/*";
  s.hoch = quote + "high/*";
  s.tief = quote + "low/*";
  s.volumen = quote + "volume/*";
  s.fehler = {"/chart/error/description"};
  s.zone = "/chart/result/0/meta/gmtoffset";
  return s;
}

HistoryShape EcbShape() {
  HistoryShape s;
  s.format = HistoryFormat::kCsv;
  s.zeit = "TIME_PERIOD";
  s.kurs = "OBS_VALUE";
  // A rate of 1.25 thus stands for a factor of 1 / 1.25 = 0.8.
  s.kehrwert = true;
  return s;
}

HistoryShape EodhdShape() {
  HistoryShape s;
  s.format = HistoryFormat::kCsv;
  s.zeit = "Date";
  s.kurs = "Close";
  s.hoch = "High";
  s.tief = "Low";
  s.volumen = "Volume";
  return s;
}

}  // namespace zintra::test
