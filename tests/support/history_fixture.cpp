#include "support/history_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/test_env.h"

namespace zintra::test {

std::string HistoryFixture(const std::string& name) {
  std::ifstream in(SourceDir() + "/tests/fixtures/history/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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
