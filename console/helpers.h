// Small services used everywhere: the log, the program directory, number and
// date texts, file deletion by mask.
#pragma once
#include <string>
#include <string_view>

#include "base/program_dir.h"

namespace zintra {

// Appends "Wd dd.mm.yyyy hh:mm message" CR LF to ProgramDir() + "MyZintra.Log".
void WriteLog(std::string_view message);
// Creates every missing directory of an absolute path; true when it exists afterwards.
bool ForceDir(const std::string& path);
// Text of the last OS error of errno e, in CP850.
std::string OsMessage(int e);

std::string StrOfChar(char c, int count);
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
std::string JNStr(long long value);
void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement);
std::string Trim(std::string_view text);  // blanks and control characters
std::string TrimRight(std::string_view text);  // blanks only
std::string Cut(std::string_view text, size_t max);
// Text between HTML tags: & < > as character references, so a name stays text.
std::string HtmlText(std::string_view text);
// "dd.mm.yyyy" of a typed date, or "" when it is no valid date.
std::string NormDate(std::string_view typed);
// Deletes every file matching directory + shell mask; true when the last deletion worked.
bool DeleteFiles(const std::string& pathWithMask);
// Makes a file writable by its owner so that a read-only copy does not block us.
void MakeWritable(const std::string& path);

// Date-time values: days since 30.12.1899, fraction = time of day.
double EncodeDate(int year, int month, int day);
double EncodeTime(int hour, int minute, int second);
void DecodeDate(double dt, int& year, int& month, int& day);
void DecodeTime(double dt, int& hour, int& minute, int& second);
bool IsValidDate(int year, int month, int day);
double Now();
double Today();
int DayOfWeek(double dt);  // 1 = Sunday ... 7 = Saturday
int IsoWeek(double dt);
extern const char* const kWeekdays2[8];  // [1] = "So" ... [7] = "Sa"
extern const char* const kWeekdays3[8];  // [1] = "Son" ... [7] = "Sam"
extern const char* const kMonthNames[13];  // [1] = "Januar" ... (CP850)
std::string DateIso(double dt);       // yyyy-mm-dd
std::string DateTimeIso(double dt);   // yyyy-mm-dd hh:mm:ss
std::string DateDe(double dt);        // dd.mm.yyyy
std::string TimeHM(double dt);        // hh:mm
std::string TimeHMS(double dt);       // hh:mm:ss
// Whole number with its thousands grouped by "." (German), e.g. 1.234.567.
std::string GroupThousands(long long value);
// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss"; false when it is neither.
bool ParseIsoDateTime(std::string_view text, double& dt);
// "dd.mm.yyyy" as written by NormDate.
bool ParseDateDe(std::string_view text, double& dt);

}  // namespace zintra
