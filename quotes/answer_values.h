// The texts of a source's answer as numbers and times, by the source's
// value formats (DEZIMAL, TAUSENDER, ZEITFORMAT, UHRZEIT).
#pragma once
#include <string>
#include <string_view>

#include "quotes/quote_sources.h"

namespace zintra {

// "1.234,50" with DEZIMAL , and TAUSENDER . is 1234.5; false when the text
// is no finite number as a whole.
bool SourceNumber(const QuoteSource& s, std::string_view text, double* value);
// The program's local date-time of a time text; false when it is none.
bool SourceTime(const QuoteSource& s, std::string_view text, double* dt);

}  // namespace zintra
