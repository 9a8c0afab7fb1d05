/*
 * Cuts a quote line into fields and reads them as numbers, times and dates. NextField consumes the
 * line from the front, so fields must be taken in column order. The Read functions write their
 * result only on success, so a bad field leaves the caller's value as it was.
 */
#include "quotes/quote_fields.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"

namespace zintra {

namespace {

constexpr size_t kMaxNumberText = 25;
// The largest value of the holdings record's 6-byte reals.
constexpr double kMaxQuoteValue = 1.7e38;

bool Digits(std::string_view s, int maxLen, int& out) {
  // The length limit also keeps v from overflowing; callers ask for at most 4 digits.
  if (s.empty() || static_cast<int>(s.size()) > maxLen) return false;
  int v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Empty parts are kept: "12:" gives "12" and "", and Digits then refuses the second.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  while (true) {
    size_t p = s.find(sep);
    parts.push_back(s.substr(0, p));
    if (p == std::string_view::npos) return parts;
    s = s.substr(p + 1);
  }
}

}  // namespace

std::string NextField(char separator, std::string& line) {
  // A line containing ".HTML" yields no field and is left unchanged, so a caller must not loop
  // until the line is empty.
  if (line.empty() || line.find(".HTML") != std::string::npos) return "";
  size_t end = line.find(separator);
  std::string field = line.substr(0, end);
  // The separator goes with the field, and the last field leaves the line empty: "\"ABC\",12"
  // returns ABC and leaves 12.
  line.erase(0, end == std::string::npos ? line.size() : end + 1);
  if (!field.empty() && field.back() == '"') field.pop_back();
  if (!field.empty() && field.front() == '"') field.erase(0, 1);
  return field;
}

bool ReadDecimal(std::string_view text, char decimal, double& value) {
  const std::string trimmed = Trim(text);
  // Cut to its field, a longer number would read as another one.
  if (trimmed.size() > kMaxNumberText) return false;
  std::string plain;
  for (char c : trimmed) {
    // With a decimal comma "12,5" becomes "12.5", while "1.234,5" is refused, because the other
    // mark is not taken as a thousands separator.
    if (c == decimal)
      plain += '.';
    else if (c == '.' || c == ',')
      return false;
    else
      plain += c;
  }
  RealResult r = StrToReal(plain);
  if (!r.ok || std::fabs(r.value) > kMaxQuoteValue) return false;
  value = r.value;
  return true;
}

bool ReadWhole(std::string_view text, int32_t& value) {
  long long v;
  // The range is checked before narrowing, as 3000000000 would not survive the cast.
  if (!StrToInt(text, v) || v < std::numeric_limits<int32_t>::min() ||
      v > std::numeric_limits<int32_t>::max())
    return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ReadClockTime(std::string_view text, double& time) {
  std::string s = AsciiUpper(Trim(text));
  int ampm = 0;  // 1 AM, 2 PM
  if (s.size() >= 2 && (s.ends_with("AM") || s.ends_with("PM"))) {
    ampm = s.ends_with("AM") ? 1 : 2;
    // Trimmed again so that "4:05PM" and "4:05 PM" read alike.
    s = TrimRight(s.substr(0, s.size() - 2));
  }
  auto parts = Split(s, ':');
  if (parts.size() < 2 || parts.size() > 3) return false;
  int h, m, sec = 0;
  if (!Digits(parts[0], 2, h) || !Digits(parts[1], 2, m)) return false;
  if (parts.size() == 3 && !Digits(parts[2], 2, sec)) return false;
  if (ampm != 0) {
    if (h < 1 || h > 12) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 4 PM becomes 16.
    h = h % 12 + (ampm == 2 ? 12 : 0);
  }
  if (h > 23 || m > 59 || sec > 59) return false;
  time = EncodeTime(h, m, sec);
  return true;
}

bool ReadUsDate(std::string_view text, double& date) {
  const std::string trimmed = Trim(text);  // the parts point into it
  auto parts = Split(trimmed, '/');
  if (parts.size() != 3) return false;
  int m, d, y;
  if (!Digits(parts[0], 2, m) || !Digits(parts[1], 2, d) || !Digits(parts[2], 4, y))
    return false;
  // One or two digits take the current century, so in the 2000s "05" means 2005. The width
  // decides, not the value: "0005" stays year 5.
  if (parts[2].size() <= 2) {
    int ty, tm, td;
    DecodeDate(Today(), ty, tm, td);
    y += ty / 100 * 100;
  }
  // Checked after the century is added, because whether February 29 exists depends on the full
  // year.
  if (!IsValidDate(y, m, d)) return false;
  date = EncodeDate(y, m, d);
  return true;
}

}  // namespace zintra
