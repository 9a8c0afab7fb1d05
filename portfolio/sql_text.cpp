/*
 * Turns strings, numbers and date values into SQL literals and builds range conditions from them.
 * A date value is a double that grows by 1 per day, with the time of day in its fraction;
 * DayRangeSql relies on this and passes its limits through TimeRangeSql to SqlDateTime.
 */
#include "portfolio/sql_text.h"

#include <charconv>
#include <cmath>

#include "base/dates.h"

namespace zintra {

std::string SqlQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    switch (c) {
      case '\0': out += "\\0"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\x1A': out += "\\Z"; break;
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + "'";
}

std::string SqlInt(long long value) { return std::to_string(value); }

std::string SqlReal(double value) {
  // NaN and the infinities have no numeric literal, so they are written as 0.
  if (!std::isfinite(value) || value == 0) return "0";  // also -0
  char buf[64];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as 0.3. The buffer is
  // ample for that length.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string s(buf, res.ptr);
  // "1e-05" -> "1E-5", "1e+20" -> "1E20"
  size_t e = s.find('e');
  if (e == std::string::npos) return s;
  std::string mant = s.substr(0, e), exp = s.substr(e + 1);
  std::string sign;
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    if (exp[0] == '-') sign = "-";
    exp.erase(0, 1);
  }
  while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
  return mant + "E" + sign + exp;
}

std::string SqlDate(double dt) { return SqlQuote(DateIso(dt)); }
std::string SqlDateTime(double dt) { return "'" + DateTimeIso(dt) + "'"; }

std::string TimeRangeSql(std::string_view column, double from, double to) {
  const std::string c(column);
  return c + " >= " + SqlDateTime(from) + " and " + c + " < " + SqlDateTime(to);
}

std::string DayRangeSql(std::string_view column, double dt) {
  // 45000.75 gives the range from 45000 up to, but not including, 45001.
  const double day = std::floor(dt);
  return TimeRangeSql(column, day, day + 1);
}

}  // namespace zintra
