/*
 * Converts between calendar dates, German and ISO text, and a double that counts days from
 * 1899-12-30 with the time of day as its fraction. Date arithmetic rests on DaysFromCivil and its
 * inverse CivilFromDays, while decoding goes through SplitDateTime, which rounds to whole seconds.
 * Now prefers a clock set through base/clock and otherwise takes local time. The text parsers
 * check a date before encoding it; EncodeDate itself checks nothing.
 */
#include "base/dates.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "base/clock.h"
#include "base/numbers.h"
#include "base/text.h"

namespace zintra {

// Entry 0 is empty so that DayOfWeek's 1 (Sunday) to 7 (Saturday) index the names directly; the
// months work the same way from 1.
const char* const kWeekdays2[8] = {"", "So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
const char* const kWeekdays3[8] = {"", "Son", "Mon", "Die", "Mit", "Don", "Fre", "Sam"};
const char* const kMonthNames[13] = {"",     "Januar",  "Februar",  "M\x84rz",  "April",
                                     "Mai",  "Juni",    "Juli",     "August",   "September",
                                     "Oktober", "November", "Dezember"};

namespace {

// Days from 0001-01-01 style civil date (proleptic Gregorian) to 1899-12-30.
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // The year is taken to start in March, so January and February belong to the year before and a
  // leap day falls at the very end.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first: -1 must land in era -1,
  // not 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March; the fraction 153/5 reproduces the 31 and 30 day pattern. For 1 April it is
  // (153 * 1 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The count is 0 on 1970-01-01: era 4 gives 584388 and the day of the era is 135080, together
  // 719468.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}
// This is -25569; subtracting it moves the zero point, so EncodeDate(1970, 1, 1) gives 25569.
constexpr long long kEpoch1899 = DaysFromCivil(1899, 12, 30);

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March as 0, so 10 and 11 are January and February, and for these the
  // year goes up by one below.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// Whole seconds of the time part, rounded, so 0.99999999 does not show 23:59:59 of the wrong day.
void SplitDateTime(double dt, long long& day, int& secs) {
  double total = std::round(dt * 86400.0);
  // floor keeps the seconds from going negative before the epoch: -0.25 is day -1 with 64800
  // seconds, 18:00.
  day = static_cast<long long>(std::floor(total / 86400.0));
  secs = static_cast<int>(total - static_cast<double>(day) * 86400.0);
}

bool ParseUInt(std::string_view s, int& out) {
  // Nine digits at most, so the value fits an int without overflow. Signs and blanks are refused,
  // and out keeps its value on failure.
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

std::string Two(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

// Brings a typed date to dd.mm.yyyy, or returns "" when it is not one. Commas count as points, and
// a missing year means the current one: in 2024 "5,3", "5.3." and "5.3.24" all give "05.03.2024".
std::string NormDate(std::string_view typed) {
  std::string s = Trim(CommaToPoint(typed));
  std::vector<std::string_view> parts;
  std::string_view rest = s;
  while (true) {
    size_t p = rest.find('.');
    parts.push_back(rest.substr(0, p));
    if (p == std::string_view::npos) break;
    rest = rest.substr(p + 1);
  }
  int y, m, d;
  DecodeDate(Today(), y, m, d);
  int day, month, year = y;
  if (parts.size() < 2 || parts.size() > 3) return "";
  if (!ParseUInt(parts[0], day) || !ParseUInt(parts[1], month)) return "";
  if (parts.size() == 3 && !parts[2].empty()) {
    if (!ParseUInt(parts[2], year)) return "";
    // "02", "002" and "0002" all mean this century's year 2.
    if (year < 100) year += (y / 100) * 100;
  }
  // The field holds four digits of year.
  if (year > 9999 || !IsValidDate(year, month, day)) return "";
  // Years from 100 to 999 are kept as typed and need a leading zero for the fixed width.
  std::string yyyy = std::to_string(year);
  return Two(day) + "." + Two(month) + "." + std::string(4 - yyyy.size(), '0') + yyyy;
}

// Gives a whole number, midnight of that day: 1900-01-01 is 2. The caller must pass a valid date.
double EncodeDate(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                           static_cast<unsigned>(day)) - kEpoch1899);
}

double EncodeTime(int hour, int minute, int second) {
  return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

// Rounding may carry into the next day: 23:59:59.6 decodes as the following date, and DecodeTime
// then gives 00:00:00, so the two agree.
void DecodeDate(double dt, int& year, int& month, int& day) {
  long long days;
  int secs;
  SplitDateTime(dt, days, secs);
  CivilFromDays(days + kEpoch1899, year, month, day);
}

void DecodeTime(double dt, int& hour, int& minute, int& second) {
  long long days;
  int secs;
  SplitDateTime(dt, days, secs);
  hour = secs / 3600;
  minute = secs / 60 % 60;
  second = secs % 60;
}

bool IsValidDate(int year, int month, int day) {
  static const int kDays[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it indexes kDays. The upper year limit matches the four digits of
  // the text forms.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  // 2000 is a leap year, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month] + (month == 2 && leap ? 1 : 0);
}

// Whole seconds as an integer, so two times can be compared without the noise of binary fractions.
long long Seconds(double dt) { return std::llround(dt * 86400.0); }

double Now() {
  double set;
  // A set clock that runs on can return fractions of a second; the system branch below gives whole
  // ones.
  if (SetClockNow(set)) return set;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
         EncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

double Today() { return std::floor(Now()); }

int DayOfWeek(double dt) {
  long long days;
  int secs;
  SplitDateTime(dt, days, secs);
  // 30.12.1899 was a Saturday (7).
  long long w = (days + 6) % 7;
  // The remainder is negative for early days: day -7 gives -1, which becomes 6 and so Saturday
  // again.
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

int IsoWeek(double dt) {
  double date = std::floor(dt);
  // The Thursday of the same Monday-to-Sunday week, whose year owns the week. Sunday gives 0 - 3,
  // three days back; Monday gives 6 - 3, three days ahead.
  double thursday = date + ((8 - DayOfWeek(date)) % 7) - 3;
  int y, m, d;
  DecodeDate(thursday, y, m, d);
  double jan1 = EncodeDate(y, 1, 1);
  // For Friday 2021-01-01 the Thursday lies in 2020, whose first day is a Wednesday (4): (366 - 3
  // + 5) / 7 is 52 rounded down, so week 53.
  return static_cast<int>(std::floor((date - jan1 - 3 + ((DayOfWeek(jan1) + 1) % 7)) / 7)) + 1;
}

std::string DateIso(double dt) {
  int y, m, d;
  DecodeDate(dt, y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

std::string DateTimeIso(double dt) { return DateIso(dt) + " " + TimeHMS(dt); }

std::string DateDe(double dt) {
  int y, m, d;
  DecodeDate(dt, y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d, m, y);
  return buf;
}

std::string TimeHM(double dt) {
  int h, mi, s;
  DecodeTime(dt, h, mi, s);
  // Seconds are cut off, not rounded: 12:34:59 shows as 12:34.
  return Two(h) + ":" + Two(mi);
}

std::string TimeHMS(double dt) {
  int h, mi, s;
  DecodeTime(dt, h, mi, s);
  return Two(h) + ":" + Two(mi) + ":" + Two(s);
}

bool ParseIsoDateTime(std::string_view text, double& dt) {
  int y, m, d, h = 0, mi = 0, s = 0;
  // Exactly "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss"; the length check comes first because the fixed
  // positions below rely on it. A date alone means midnight, a "T" in the middle is refused, and
  // dt is written only on success.
  if (text.size() != 10 && text.size() != 19) return false;
  if (text[4] != '-' || text[7] != '-') return false;
  if (!ParseUInt(text.substr(0, 4), y) || !ParseUInt(text.substr(5, 2), m) ||
      !ParseUInt(text.substr(8, 2), d))
    return false;
  if (text.size() == 19) {
    if (text[10] != ' ' || text[13] != ':' || text[16] != ':') return false;
    if (!ParseUInt(text.substr(11, 2), h) || !ParseUInt(text.substr(14, 2), mi) ||
        !ParseUInt(text.substr(17, 2), s) || h > 23 || mi > 59 || s > 59)
      return false;
  }
  if (!IsValidDate(y, m, d)) return false;
  dt = EncodeDate(y, m, d) + EncodeTime(h, mi, s);
  return true;
}

bool ParseDateDe(std::string_view text, double& dt) {
  int y, m, d;
  // Stricter than NormDate: both leading zeros and all four year digits are required, so
  // "5.3.2024" is refused.
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return false;
  if (!ParseUInt(text.substr(0, 2), d) || !ParseUInt(text.substr(3, 2), m) ||
      !ParseUInt(text.substr(6, 4), y) || !IsValidDate(y, m, d))
    return false;
  dt = EncodeDate(y, m, d);
  return true;
}

}  // namespace zintra
