// Reading a source's daily history answer into bars, from memory: JSON
// through JSON Pointers (a "/*" walks an array), CSV through column names.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "portfolio/history_bar.h"

namespace zintra {

enum class HistoryFormat { kJson, kCsv };

// What to read from a history answer. zeit, kurs, hoch, tief, volumen: JSON
// Pointers to an array ("/chart/result/0/timestamp" or ".../timestamp/*"),
// or "/data/*/date" for an array of objects, or CSV column names ("TIME_PERIOD"); empty where the source gives
// none (only zeit and kurs are needed). fehler: JSON Pointers to the
// source's own error text. zone: the exchange's zone, for bar times given
// in Unix seconds: "+09:00", "UTC", a zone name ("America/New_York"), a
// JSON Pointer to the offset in seconds, or empty for the program's local
// zone.
struct HistoryShape {
  HistoryFormat format = HistoryFormat::kJson;
  std::string zeit, kurs, hoch, tief, volumen;
  std::vector<std::string> fehler;
  std::string zone;
  std::string zeitformat;  // "unix-ms": times in milliseconds; "mm/dd/yyyy": month first
  char dezimal = '.';
  char trenner = ',';
  bool kehrwert = false;  // the value of one unit is 1 / the figure (ECB rates)
  std::vector<std::string> leerwerte;  // CSV values that mean "no value"
};

// The bars of the answer, in the answer's order; a bar without a close
// (null, empty or a "no value" text) is left out. False with a German
// message in *err for an HTTP failure, an error given by the source, an
// answer that is not of its format or lacks the fields, or a bar whose time
// or figures cannot be read.
bool ReadHistory(const HistoryShape& shape, std::string_view body, int httpStatus,
                 std::vector<HistoryBar>* out, std::string* err);

}  // namespace zintra
