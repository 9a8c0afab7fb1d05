// The text forms of values in SQL statements and scripts.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

// A string literal in single quotes; backslash escapes for the characters
// that would end or break it.
std::string SqlQuote(std::string_view text);
std::string SqlInt(long long value);
std::string SqlReal(double value);
std::string SqlDate(double dt);      // quoted 'yyyy-mm-dd'
std::string SqlDateTime(double dt);  // quoted 'yyyy-mm-dd hh:mm:ss'

// The first statement of a UTF-8 script: the client reads the file in UTF-8
// whatever its own default character set is.
inline constexpr std::string_view kUtf8ScriptNames = "set names utf8mb4";

// "column >= from and column < to": a half-open time range that the index of
// the column serves.
std::string TimeRangeSql(std::string_view column, double from, double to);
// The calendar day of dt as such a range: the rows "like 'yyyy-mm-dd %'" finds.
std::string DayRangeSql(std::string_view column, double dt);

}  // namespace zintra
