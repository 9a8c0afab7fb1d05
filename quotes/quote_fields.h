// Fields of the downloaded CSV quote files and their conversions. Every
// conversion takes the separators it must see as arguments: nothing here
// depends on the locale or on any other state of the process.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zintra {

// Takes the next field from the front of line, up to the separator, which
// is removed too; one double quote at each end of the field goes. An empty
// line or one that contains ".HTML" (an error page) gives "" and stays.
std::string NextField(char separator, std::string& line);

// A number whose decimal mark is `decimal`: optional sign, digits, one mark,
// digits, optional exponent, blanks around. "." or "," that is not the
// decimal mark, more than 25 characters, a value beyond the range of the
// holdings record (1.7e38), and anything else, fails.
bool ReadDecimal(std::string_view text, char decimal, double& value);
// A whole number that fits 32 bits.
bool ReadWhole(std::string_view text, int32_t& value);
// "h:mm" or "h:mm:ss", optionally followed by AM or PM in any case (12-hour
// clock); the fraction of a day.
bool ReadClockTime(std::string_view text, double& time);
// "m/d/yyyy" (month first); a year of one or two digits lies in this century.
bool ReadUsDate(std::string_view text, double& date);

}  // namespace zintra
