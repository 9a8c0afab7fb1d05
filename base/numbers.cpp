/*
 * Writes numbers as padded, signed or grouped text and reads typed numbers back. The fixed-point
 * writers share Fixed, which rounds on decimal digits rather than on the binary value, and then
 * add sign and padding. Reading goes through CommaToPoint where a decimal comma may occur, and
 * from_chars must consume the whole text.
 */
#include "base/numbers.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <charconv>
#include <cmath>

#include "base/text.h"

namespace zintra {

namespace {

// Fixed-point text rounded half away from zero on the decimal value, as a
// spreadsheet's ROUND does: the value is first read at 15 significant digits
// (so 2.67499999... counts as 2.675), then rounded at the last decimal shown.
std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  decimals = std::clamp(decimals, 0, 30);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  std::string sci(buf, res.ptr);  // d.ddddddddddddddde[+-]x
  const size_t e = sci.find('e');
  // A leading 0 takes the carry of a rounding such as 9.995 -> 10.00.
  std::string digits = "0" + sci.substr(0, 1) + sci.substr(2, e - 2);
  // The 2 counts the leading 0 and the digit before the point: 1234.5 has exponent 3, so pointAt
  // is 5.
  int pointAt = std::atoi(sci.c_str() + e + 1) + 2;  // digits before the decimal point
  const int keep = pointAt + decimals;
  // The value lies so far below the last decimal shown that no digit can round it up.
  if (keep < 0) {
    digits = "0";
    pointAt = 1;
  } else if (keep < static_cast<int>(digits.size())) {
    // For 2.675 at two decimals digits starts 02675 and keep is 4; the 5 there turns 0267 into
    // 0268, shown as 2.68.
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    for (int i = keep - 1; up && i >= 0; --i) {
      if (digits[static_cast<size_t>(i)] == '9') {
        digits[static_cast<size_t>(i)] = '0';
      } else {
        ++digits[static_cast<size_t>(i)];
        break;
      }
    }
  }
  // Place the decimal point, padding with zeros on either side.
  if (pointAt <= 0) {
    // 0.005 at two decimals arrives as "1" with pointAt -1; two zeros make it 001, shown as 0.01.
    digits.insert(0, static_cast<size_t>(1 - pointAt), '0');
    pointAt = 1;
  }
  const size_t wanted = static_cast<size_t>(pointAt + decimals);
  if (digits.size() < wanted) digits.append(wanted - digits.size(), '0');
  std::string whole = digits.substr(0, static_cast<size_t>(pointAt));
  // At least one digit stays, so values below 1 keep their 0 before the point.
  const size_t lead = std::min(whole.find_first_not_of('0'), whole.size() - 1);
  whole.erase(0, lead);
  std::string out = whole;
  if (decimals > 0) out += "." + digits.substr(static_cast<size_t>(pointAt), static_cast<size_t>(decimals));
  return value < 0 ? "-" + out : out;
}

// A text longer than width is returned whole, never cut.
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
  // The sign follows the value, not the rounded text: exact zero gets the CP850 plus-minus sign,
  // while 0.001 at two decimals shows +0.00.
  if (value == 0)
    s = "\xF1" + s;
  else if (value > 0)
    s = "+" + s;
  return PadLeft(s, width);
}

std::string SignedStrTrim(double value, int width, int decimals) {
  std::string s = Fixed(value, decimals);
  if (!(value < 0)) s = "+" + s;
  // Padding comes before the zeros are cut, so decimal points stay aligned in a column: width 8
  // and three decimals give "  +1.5" for 1.5.
  s = PadLeft(s, width);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The scan admits only sign, digits, one point and an exponent, which keeps out the "inf" and
// "nan" that from_chars would take. "1.234,5" fails, as its comma becomes a second point.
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
  // Rejects "", "+" and "."; past here s is not empty, so s[0] may be read.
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
  // Trailing text fails only here, after value was written: "12x" returns false but leaves 12 in
  // it.
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

std::string CommaToPoint(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

std::string GroupThousands(long long value) { return GroupThousands(std::to_string(value)); }

std::string GroupThousands(std::string_view numberText) {
  std::string s(numberText);
  const size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
  size_t end = start;
  while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
  // Working from the right keeps the positions still to come valid: -1234567 becomes -1234.567,
  // then -1.234.567. A leading "+" or blank stops the digit scan at once, so nothing is grouped.
  for (size_t p = end; p > start + 3; p -= 3) s.insert(p - 3, 1, kThousandsSeparator);
  return s;
}

std::string ShortestStr(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";  // also -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

}  // namespace zintra
