#include "base/numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "base/text.h"

namespace zintra {

namespace {

std::string Fixed(double value, int decimals) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}

std::string PadLeft(std::string s, int width) {
  if (width > 0 && static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  return s;
}

}  // namespace

std::string IntStr(long long value, int width) { return PadLeft(std::to_string(value), width); }

std::string RealStr(double value, int width, int decimals) {
  return PadLeft(Fixed(value, decimals), width);
}

std::string SignedStr(double value, int width, int decimals) {
  std::string s = Fixed(value, decimals);
  if (value == 0)
    s = "\xF1" + s;
  else if (value > 0)
    s = "+" + s;
  return PadLeft(s, width);
}

std::string SignedStrTrim(double value, int width, int decimals) {
  std::string s = Fixed(value, decimals);
  if (!(value < 0)) s = "+" + s;
  s = PadLeft(s, width);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

RealResult StrToReal(std::string_view text) {
  std::string s = Cut(Trim(CommaToPoint(text)), 25);
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++intDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
    if (expDigits == 0) return {};
  }
  if (i != s.size()) return {};
  // from_chars takes no leading "+" and no bare ".", and never looks at the locale.
  std::string n = s[0] == '+' ? s.substr(1) : s;
  double v = 0;
  auto res = std::from_chars(n.data(), n.data() + n.size(), v);
  if (res.ec != std::errc() || res.ptr != n.data() + n.size() || !std::isfinite(v)) return {};
  return {v, true};
}

bool StrToInt(std::string_view text, long long& value) {
  std::string s = Trim(text);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return false;
  auto res = std::from_chars(s.data(), s.data() + s.size(), value);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

std::string CommaToPoint(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

std::string GroupThousands(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

}  // namespace zintra
