/*
 * Reads a price history from a JSON or CSV answer into bars. Both readers bring the answer into
 * the same form, a column of cells per field, and BuildBars turns the columns into bars row by
 * row. ReadHistory picks the reader and hands it a bad HTTP status as text, so that the reader can
 * add what the source itself said. Each step returns false with a German message in err, which
 * ends the read. The bar list is cleared only in BuildBars, so an earlier failure leaves it as it
 * was.
 */
#include "quotes/history_answers.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/cp850.h"
#include "base/dates.h"
#include "quotes/csv_cells.h"
#include "quotes/quote_fields.h"
#include "quotes/zone_time.h"

namespace zintra {

namespace {

using nlohmann::json;

constexpr double kUnixEpoch = 25569;  // 1970-01-01 as a date value
const std::string kDash = " - ";
// Unix times beyond the year 5000 are no bar times.
constexpr double kLastUnixTime = 1e11;

// A field's value in an answer: absent (null, empty), a number, or a text.
struct Cell {
  bool present = false;
  bool isNumber = false;
  double number = 0;
  std::string text;
};

// "+09:00", "-0500", "UTC": the offset in seconds.
std::optional<long> FixedOffset(std::string_view zone) {
  // A zone name such as "Europe/Berlin" fails the tests below and gives nullopt, which sends
  // BarZoneOf on to the named zones.
  if (zone == "UTC" || zone == "Z" || zone == "GMT") return 0;
  if (zone.size() < 3 || (zone[0] != '+' && zone[0] != '-')) return std::nullopt;
  std::string digits;
  for (char c : zone.substr(1))
    if (c != ':') digits += c;
  if (digits.size() != 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return std::nullopt;
  // "+05:30" gives 5 * 3600 + 30 * 60 = 19800.
  const long seconds = std::stol(digits.substr(0, 2)) * 3600 + std::stol(digits.substr(2)) * 60;
  return zone[0] == '-' ? -seconds : seconds;
}

// How bar times in Unix seconds become trading dates: a fixed offset, a
// named zone, or neither (the program's local zone).
struct BarZone {
  std::optional<long> fixed;
  std::string name;
};

double TradingDay(double unixSeconds, const BarZone& zone) {
  const long long t = static_cast<long long>(unixSeconds);
  long offset = 0;
  if (zone.fixed || !zone.name.empty()) {
    if (zone.fixed) offset = *zone.fixed;
    else ZoneOffsetAt(zone.name, unixSeconds, &offset);  // known: BarZoneOf asked
    // The offset is added before the time of day is cut off: 82800 is 23:00 UTC on 1 January 1970,
    // and with +09:00 it becomes 115200, or 1.33 days, so the trading day is 2 January.
    return std::floor(kUnixEpoch + static_cast<double>(t + offset) / 86400.0);
  }
  const std::time_t local = static_cast<std::time_t>(t);
  std::tm parts{};
  localtime_r(&local, &parts);
  return EncodeDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

// zone: "+09:00", "UTC", a zone name, or empty for the program's local zone.
bool BarZoneOf(const std::string& zone, BarZone* out, std::string* err) {
  // out stays at its defaults here, which TradingDay takes as the local zone.
  if (zone.empty()) return true;
  out->fixed = FixedOffset(zone);
  if (out->fixed) return true;
  if (!IsKnownZone(zone)) {
    *err = "Verlauf: Zeitzone " + zone + " unbekannt";
    return false;
  }
  out->name = zone;
  return true;
}

// Only "mm/dd/yyyy" is honoured by name; any other format tries the first ten characters as ISO,
// then the whole text as a German date. The day stands as written: no zone is applied to it.
bool DayOfText(const std::string& text, const std::string& format, double* day) {
  double dt = 0;
  if (format == "mm/dd/yyyy") {
    if (!ReadUsDate(text, dt)) return false;
    *day = std::floor(dt);
    return true;
  }
  if (text.size() >= 10 && ParseIsoDateTime(text.substr(0, 10), dt)) {
    *day = std::floor(dt);
    return true;
  }
  if (ParseDateDe(text, dt)) {
    *day = std::floor(dt);
    return true;
  }
  return false;
}

// value can be changed even when the result is false, as with a number that is not finite.
bool NumberOf(const Cell& cell, char decimal, double* value) {
  if (cell.isNumber) {
    *value = cell.number;
    return std::isfinite(*value);
  }
  return ReadDecimal(cell.text, decimal, *value);
}

// One column of figures: the cells of a field, one per bar.
using Column = std::vector<Cell>;

struct Columns {
  Column zeit, kurs, hoch, tief, volumen;
};

bool BuildBars(const HistoryShape& shape, const Columns& c, const BarZone& zone,
               std::vector<HistoryBar>* out, std::string* err) {
  // Time and price belong together by their index, so columns of different length cannot be
  // paired.
  if (c.zeit.size() != c.kurs.size()) {
    *err = "Verlauf: " + std::to_string(c.zeit.size()) + " Zeiten, aber " +
           std::to_string(c.kurs.size()) + " Kurse";
    return false;
  }
  // After a failure further down, out holds the bars read up to that row, so a caller must go by
  // the result.
  out->clear();
  for (size_t i = 0; i < c.zeit.size(); ++i) {
    // Tested before the time, so a row without a price does no harm even if its time is
    // unreadable.
    if (!c.kurs[i].present) continue;
    HistoryBar bar;
    const Cell& zeit = c.zeit[i];
    const double seconds = shape.zeitformat == "unix-ms" ? zeit.number / 1000 : zeit.number;
    // Numbers must lie above 0 and below the limit after any division. Milliseconds under another
    // format, such as 1700000000000, are refused here instead of giving a date far ahead.
    const bool timeRead = zeit.present && (zeit.isNumber ? seconds > 0 && seconds < kLastUnixTime
                                                         : DayOfText(zeit.text, shape.zeitformat, &bar.day));
    if (!timeRead) {
      *err = "Verlauf Zeile " + std::to_string(i + 1) + ": Zeit nicht lesbar";
      return false;
    }
    if (zeit.isNumber) bar.day = TradingDay(seconds, zone);
    // A negative price ends the whole read, while a price of 0 only leaves out its row.
    if (!NumberOf(c.kurs[i], shape.dezimal, &bar.close) || bar.close < 0) {
      *err = "Verlauf Zeile " + std::to_string(i + 1) + ": Kurs nicht lesbar";
      return false;
    }
    if (bar.close == 0) continue;
    if (shape.kehrwert) bar.close = 1 / bar.close;
    // 0 is gone by now, but the reciprocal of a tiny price such as 1e-320 still overflows to
    // infinity.
    if (!std::isfinite(bar.close)) {
      *err = "Verlauf Zeile " + std::to_string(i + 1) + ": Kurs nicht lesbar";
      return false;
    }
    // Optional figures: a missing or unreadable one stays 0.
    const auto optional = [&](const Column& column, double* value) {
      // The column may be empty when the answer lacks the field, hence the size test. A failed
      // read can leave something in value, so it is set back to 0.
      if (i < column.size() && column[i].present && !NumberOf(column[i], shape.dezimal, value)) *value = 0;
    };
    optional(c.hoch, &bar.high);
    optional(c.tief, &bar.low);
    optional(c.volumen, &bar.volume);
    out->push_back(bar);
  }
  return true;
}

// --- JSON ------------------------------------------------------------------

Cell CellOf(const json& value) {
  // null, true, false, objects and arrays leave the cell absent, as does an empty string.
  Cell cell;
  if (value.is_number()) {
    cell.present = cell.isNumber = true;
    cell.number = value.get<double>();
  } else if (value.is_string()) {
    cell.text = value.get<std::string>();
    cell.present = !cell.text.empty();
  }
  return cell;
}

// The result points into doc and is valid only as long as doc is. A malformed pointer throws in
// the constructor and gives nullptr, like a place that does not exist.
const json* At(const json& doc, const std::string& pointer) {
  try {
    const json::json_pointer p(pointer);
    return doc.contains(p) ? &doc.at(p) : nullptr;
  } catch (const json::exception&) {
    return nullptr;
  }
}

// "/a/*/b": the value at /b of every element of the array at /a; "/a" or
// "/a/*": every element of the array at /a.
// An optional field the answer lacks gives an empty column.
bool JsonColumn(const json& doc, const std::string& path, bool required, Column* column, std::string* err) {
  column->clear();
  if (path.empty() && required) *err = "Verlauf: Zeit und Kurs nicht angegeben";
  if (path.empty()) return !required;
  size_t star = path.find("/*");
  while (star != std::string::npos && star + 2 < path.size() && path[star + 2] != '/')
    star = path.find("/*", star + 1);
  const json* array = At(doc, path.substr(0, star));
  if (!array || !array->is_array()) {
    if (!required) return true;
    *err = "Verlauf: Feld " + path + " fehlt";
    return false;
  }
  const std::string rest = star == std::string::npos ? "" : path.substr(star + 2);
  for (const json& element : *array) {
    const json* value = rest.empty() ? &element : At(element, rest);
    // An element without the value still adds an absent cell. Leaving it out would shift the later
    // cells against the other columns.
    column->push_back(value ? CellOf(*value) : Cell{});
  }
  return true;
}

// zone: as BarZoneOf, or a JSON Pointer to the offset in seconds.
bool JsonZone(const json& doc, const std::string& zone, BarZone* out, std::string* err) {
  // The leading slash marks a JSON Pointer; anything else is an offset or a zone name.
  if (zone.empty() || zone[0] != '/') return BarZoneOf(zone, out, err);
  const json* value = At(doc, zone);
  if (value && value->is_number_integer()) out->fixed = value->get<long>();
  if (!out->fixed) *err = "Verlauf: Zeitzone " + zone + " fehlt";
  return out->fixed.has_value();
}

std::string SourceError(const json& doc, const std::vector<std::string>& pointers) {
  std::string text;
  for (const std::string& pointer : pointers) {
    const json* value = At(doc, pointer);
    if (value && value->is_string() && !value->get<std::string>().empty())
      text += (text.empty() ? "" : kDash) + Utf8ToCp850IfUtf8(value->get<std::string>());
  }
  return text;
}

bool ReadJsonHistory(const HistoryShape& shape, std::string_view body, const std::string& httpText,
                     std::vector<HistoryBar>* out, std::string* err) {
  // The last argument turns exceptions off, so a broken text gives a discarded value, tested next.
  // An HTTP error then takes precedence over the message about JSON.
  const json doc = json::parse(body.begin(), body.end(), nullptr, false);
  if (doc.is_discarded()) {
    *err = httpText.empty() ? "Verlauf: Antwort ist kein JSON" : httpText;
    return false;
  }
  // Read whatever the status, because a source can report its error in an answer with HTTP 200.
  const std::string sourceError = SourceError(doc, shape.fehler);
  if (!httpText.empty() || !sourceError.empty()) {
    *err = httpText + (httpText.empty() || sourceError.empty() ? "" : kDash) + sourceError;
    return false;
  }
  Columns c;
  BarZone zone;
  // The chain stops at the first failure, so err keeps the message of the step that failed.
  return JsonColumn(doc, shape.zeit, true, &c.zeit, err) && JsonColumn(doc, shape.kurs, true, &c.kurs, err) &&
         JsonColumn(doc, shape.hoch, false, &c.hoch, err) && JsonColumn(doc, shape.tief, false, &c.tief, err) &&
         JsonColumn(doc, shape.volumen, false, &c.volumen, err) && JsonZone(doc, shape.zone, &zone, err) &&
         BuildBars(shape, c, zone, out, err);
}

// --- CSV -------------------------------------------------------------------

bool ReadCsvHistory(const HistoryShape& shape, std::string_view body, const std::string& httpText,
                    std::vector<HistoryBar>* out, std::string* err) {
  // A UTF-8 byte order mark would otherwise stick to the first column name, and that column would
  // not be found.
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  const std::vector<std::string_view> lines = CsvLines(body);
  if (!httpText.empty()) {
    *err = httpText + (lines.empty() ? "" : kDash + Utf8ToCp850IfUtf8(lines.front().substr(0, 200)));
    return false;
  }
  if (lines.empty()) {
    *err = "Verlauf: Antwort ist leer";
    return false;
  }
  const std::vector<std::string> header = CsvCells(lines.front(), shape.trenner);
  // An optional column the answer lacks stays unread.
  auto columnOf = [&](const std::string& name, bool required, int* index) {
    *index = -1;
    // An unnamed column passes even when it is required; the test of iZeit and iKurs below catches
    // that case.
    if (name.empty()) return true;
    // Names must match the header exactly, blanks and case included.
    const auto found = std::find(header.begin(), header.end(), name);
    if (found == header.end()) {
      if (!required) return true;
      *err = "Verlauf: Spalte " + name + " fehlt";
      return false;
    }
    *index = static_cast<int>(found - header.begin());
    return true;
  };
  int iZeit, iKurs, iHoch, iTief, iVolumen;
  if (!columnOf(shape.zeit, true, &iZeit) || !columnOf(shape.kurs, true, &iKurs) ||
      !columnOf(shape.hoch, false, &iHoch) || !columnOf(shape.tief, false, &iTief) ||
      !columnOf(shape.volumen, false, &iVolumen))
    return false;
  if (iZeit < 0 || iKurs < 0) {
    *err = "Verlauf: Zeit und Kurs nicht angegeben";
    return false;
  }
  Columns c;
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::vector<std::string> fields = CsvCells(lines[n], shape.trenner);
    auto cell = [&](int index, Column* column) {
      if (index < 0) return;
      Cell value;
      // A row too short for the column still adds an absent cell, so the columns stay in step.
      if (index < static_cast<int>(fields.size())) value.text = fields[index];
      value.present = !value.text.empty() && value.text != "null" &&
                      std::find(shape.leerwerte.begin(), shape.leerwerte.end(), value.text) ==
                          shape.leerwerte.end();
      column->push_back(value);
    };
    cell(iZeit, &c.zeit);
    cell(iKurs, &c.kurs);
    cell(iHoch, &c.hoch);
    cell(iTief, &c.tief);
    cell(iVolumen, &c.volumen);
  }
  BarZone zone;
  return BarZoneOf(shape.zone, &zone, err) && BuildBars(shape, c, zone, out, err);
}

}  // namespace

bool ReadHistory(const HistoryShape& shape, std::string_view body, int httpStatus,
                 std::vector<HistoryBar>* out, std::string* err) {
  // A status of 0 gives no error text, just like 200 to 299; 404 gives "HTTP 404".
  const std::string httpText =
      httpStatus != 0 && (httpStatus < 200 || httpStatus > 299) ? "HTTP " + std::to_string(httpStatus) : "";
  return shape.format == HistoryFormat::kJson ? ReadJsonHistory(shape, body, httpText, out, err)
                                              : ReadCsvHistory(shape, body, httpText, out, err);
}

}  // namespace zintra
