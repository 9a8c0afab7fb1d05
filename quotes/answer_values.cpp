/*
 * Turns the texts of a quote source's answer into numbers and local date-times, and refuses a text
 * that does not fit as a whole. SourceNumber rewrites a figure to plain form and lets strtod read
 * it. SourceTime picks a reader by the source's time format: a count since 1970, an ISO text, or a
 * date alone joined with a separate clock time. Wall-clock times go through the source's zone to
 * Unix seconds and from there to local time. Nothing is kept between calls.
 */
#include "quotes/answer_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"
#include "quotes/zone_time.h"

namespace zintra {

namespace {

// Seconds since 1970 (UTC) as the program's local date-time.
bool FromUnix(double seconds, double* dt) {
  // The range test must come before the cast below: converting NaN or a value that time_t cannot
  // hold is undefined.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 1e11) return false;
  // Rounds down, also before 1970: -0.5 becomes -1, where a bare cast would give 0.
  time_t t = static_cast<time_t>(std::floor(seconds));
  struct tm local {};
  if (!localtime_r(&t, &local)) return false;
  *dt = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
        EncodeTime(local.tm_hour, local.tm_min, local.tm_sec);
  return true;
}

// Exactly count digits from at, with no sign or blank; a text too short gives false, so callers
// need no length test of their own for these places.
bool Digits(std::string_view text, size_t at, size_t count, int* value) {
  if (at + count > text.size()) return false;
  int v = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  *value = v;
  return true;
}

bool DateOf(int y, int m, int d, double* dt) {
  if (!IsValidDate(y, m, d)) return false;
  *dt = EncodeDate(y, m, d);
  return true;
}

// hh:mm of UHRZEIT, added to a date alone.
bool ClockTime(const std::string& uhrzeit, double* part) {
  int h = 0, m = 0;
  *part = 0;
  if (uhrzeit.empty()) return true;
  // The size test stands first, so that index 2 exists. "09:30" is read, "9:30" is refused.
  if (uhrzeit.size() != 5 || uhrzeit[2] != ':' || !Digits(uhrzeit, 0, 2, &h) || !Digits(uhrzeit, 3, 2, &m) ||
      h > 23 || m > 59)
    return false;
  *part = EncodeTime(h, m, 0);
  return true;
}

// A wall-clock time of the source's ZONE as the program's local time; without
// a ZONE it is local already.
bool FromZone(const QuoteSource& s, double wall, double* dt) {
  if (s.zone.empty()) {
    *dt = wall;
    return true;
  }
  int y, mo, d, h, mi, sec;
  DecodeDate(wall, y, mo, d);
  DecodeTime(wall, h, mi, sec);
  double seconds;
  return ZoneTimeToUnix(s.zone, y, mo, d, h, mi, sec, &seconds) && FromUnix(seconds, dt);
}

// yyyy-mm-ddThh:mm:ss with an optional fraction and Z or ±hh:mm; a time with
// neither is one of the source's ZONE.
bool FromIso(const QuoteSource& source, std::string_view t, double* dt) {
  int y, mo, d, h = 0, mi = 0, s = 0;
  // The length test has to come before t[4] and t[7] are read; only Digits checks its own range.
  if (!Digits(t, 0, 4, &y) || t.size() < 10 || t[4] != '-' || !Digits(t, 5, 2, &mo) || t[7] != '-' ||
      !Digits(t, 8, 2, &d) || !IsValidDate(y, mo, d))
    return false;
  // A date alone is midnight in the source's zone, so the local result can fall on a neighbouring
  // day.
  if (t.size() == 10) return FromZone(source, EncodeDate(y, mo, d), dt);
  if ((t[10] != 'T' && t[10] != ' ') || !Digits(t, 11, 2, &h) || t.size() < 16 || t[13] != ':' ||
      !Digits(t, 14, 2, &mi) || h > 23 || mi > 59)
    return false;
  size_t pos = 16;
  if (pos < t.size() && t[pos] == ':') {
    if (!Digits(t, pos + 1, 2, &s) || s > 59) return false;
    pos += 3;
  }
  // The digits of a fraction are passed over, not rounded: 10:00:59.9 stays 10:00:59.
  if (pos < t.size() && t[pos] == '.')
    for (++pos; pos < t.size() && t[pos] >= '0' && t[pos] <= '9'; ++pos) {
    }
  if (pos == t.size()) return FromZone(source, EncodeDate(y, mo, d) + EncodeTime(h, mi, s), dt);
  int offset = 0;
  if (t[pos] == 'Z' && pos + 1 == t.size()) {
    offset = 0;
  } else if ((t[pos] == '+' || t[pos] == '-') && t.size() == pos + 6 && t[pos + 3] == ':') {
    int oh, om;
    if (!Digits(t, pos + 1, 2, &oh) || !Digits(t, pos + 4, 2, &om)) return false;
    // Seconds east of UTC, subtracted below: 12:00+02:00 has the offset 7200 and becomes 10:00
    // UTC.
    offset = (oh * 60 + om) * 60 * (t[pos] == '-' ? -1 : 1);
  } else {
    return false;
  }
  // Days since 1970 by the same calendar as the program's dates.
  double days = EncodeDate(y, mo, d) - EncodeDate(1970, 1, 1);
  return FromUnix(days * 86400 + h * 3600 + mi * 60 + s - offset, dt);
}

bool DateAlone(const std::string& format, std::string_view t, double* dt) {
  int y, m, d;
  if (t.size() != 10) return false;
  if (format == "yyyy-mm-dd")
    return t[4] == '-' && t[7] == '-' && Digits(t, 0, 4, &y) && Digits(t, 5, 2, &m) && Digits(t, 8, 2, &d) &&
           DateOf(y, m, d, dt);
  if (format == "dd.mm.yyyy")
    return t[2] == '.' && t[5] == '.' && Digits(t, 0, 2, &d) && Digits(t, 3, 2, &m) && Digits(t, 6, 4, &y) &&
           DateOf(y, m, d, dt);
  // Any format name other than the two above is read as mm/dd/yyyy.
  return t[2] == '/' && t[5] == '/' && Digits(t, 0, 2, &m) && Digits(t, 3, 2, &d) && Digits(t, 6, 4, &y) &&
         DateOf(y, m, d, dt);
}

}  // namespace

bool SourceNumber(const QuoteSource& s, std::string_view text, double* value) {
  std::string plain;
  std::string t = Trim(text);
  // The UTF-8 no-break space goes wherever it stands, so figures grouped with it need no
  // TAUSENDER.
  ReplaceAll(t, "\xC2\xA0", "");
  bool decimals = false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (!s.tausender.empty() && t.compare(i, s.tausender.size(), s.tausender) == 0) {
      if (decimals) return false;  // "1,675.50" where "1.675,50" was due
      // One less than the separator's length, because the loop's ++i takes the last step.
      i += s.tausender.size() - 1;
      continue;
    }
    char c = t[i];
    if (c == s.dezimal) {
      plain += '.';
      decimals = true;
    } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E') {
      plain += c;
    } else {
      return false;
    }
  }
  if (plain.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(plain.c_str(), &end);
  // strtod stops at the first character it cannot use: "1.2.3" ends after "1.2" and is refused, as
  // is "1e999", which overflows to infinity.
  if (end != plain.c_str() + plain.size() || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool SourceTime(const QuoteSource& s, std::string_view text, double* dt) {
  std::string t = Trim(text);
  const std::string& f = s.zeitformat;
  double n;
  // Without a format the text decides: what reads as a number is taken as Unix seconds, the rest
  // as ISO. A default QuoteSource is passed, so the source's own separators play no part here.
  if (f == "unix" || f == "unix-ms" || (f.empty() && SourceNumber(QuoteSource{}, t, &n))) {
    if (!SourceNumber(QuoteSource{}, t, &n)) return false;
    return FromUnix(f == "unix-ms" ? n / 1000 : n, dt);
  }
  if (f.empty() || f == "iso") return FromIso(s, t, dt);
  double day, part;
  return DateAlone(f, t, &day) && ClockTime(s.uhrzeit, &part) && FromZone(s, day + part, dt);
}

}  // namespace zintra
