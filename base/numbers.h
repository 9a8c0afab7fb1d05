// Number texts and their reading. Locale-independent: nothing here depends on
// any conversion state of the process.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

std::string IntStr(long long value, int width);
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
// Whole number with its thousands grouped by "." (German), e.g. 1.234.567.
std::string GroupThousands(long long value);

}  // namespace zintra
