// Number texts and their reading. Locale-independent: nothing here depends on
// any conversion state of the process.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

std::string IntStr(long long value, int width);
// Every fixed-point text rounds half away from zero on the decimal value at
// 15 significant digits, as a spreadsheet's ROUND does (2.675 -> 2.68).
std::string RealStr(double value, int width, int decimals);
std::string SignedStr(double value, int width, int decimals);
std::string SignedStrTrim(double value, int width, int decimals);
struct RealResult {
  double value = 0;
  bool ok = false;
};
RealResult StrToReal(std::string_view text);
// Whole number (optional sign, digits, surrounding blanks); false otherwise.
bool StrToInt(std::string_view text, long long& value);
std::string CommaToPoint(std::string_view text);
inline constexpr char kThousandsSeparator = '.';  // the German setting
// Whole number with its thousands grouped by "." (German), e.g. 1.234.567.
std::string GroupThousands(long long value);
// A number text ("-1234.500") with the digits of its whole part grouped.
std::string GroupThousands(std::string_view numberText);
// The shortest text that reads back to exactly the same value ("0.0345", "1e-07").
std::string ShortestStr(double value);

}  // namespace zintra
