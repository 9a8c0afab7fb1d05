// Date-time values: days since 30.12.1899, fraction = time of day; their
// texts in the German and ISO forms.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

double EncodeDate(int year, int month, int day);
double EncodeTime(int hour, int minute, int second);
void DecodeDate(double dt, int& year, int& month, int& day);
void DecodeTime(double dt, int& hour, int& minute, int& second);
bool IsValidDate(int year, int month, int day);
double Now();
// A date-time in whole seconds, the resolution of stored times: two times
// compare equal when they round to the same second.
long long Seconds(double dt);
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
// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss"; false when it is neither.
bool ParseIsoDateTime(std::string_view text, double& dt);
// "dd.mm.yyyy" as written by NormDate.
bool ParseDateDe(std::string_view text, double& dt);
// "dd.mm.yyyy" of a typed date, or "" when it is no valid date.
std::string NormDate(std::string_view typed);

}  // namespace zintra
