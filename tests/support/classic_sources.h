// A Kursquellen.Cfg whose only source is FORMAT klassisch: the download
// file keeps the old quote files' lines alone, for tests of those lines.
#pragma once
#include <string>

namespace zintra::test {

inline constexpr const char* kClassicSources =
    "[QUELLE alt]\nFORMAT klassisch\nURL http://de.finance.yahoo.com/d/quotes.csv\n[REGELN]\nDEVISEN alt\n* alt\n";

// Writes it as dir + "Kursquellen.Cfg" (dir ends in "/").
void WriteClassicSources(const std::string& dir);

}  // namespace zintra::test
