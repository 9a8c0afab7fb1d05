// Text helpers on CP850 strings: cutting, trimming, replacing, HTML text.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

std::string StrOfChar(char c, int count);
void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement);
std::string Trim(std::string_view text);       // blanks and control characters
std::string TrimRight(std::string_view text);  // blanks only
std::string Cut(std::string_view text, size_t max);
std::string JNStr(long long value);
// Control characters in caret form (ESC as "^[", DEL as "^?"), so that a
// text shown on the terminal can never command it.
std::string VisibleControls(std::string_view text);
// Text between HTML tags: & < > as character references, so a name stays text.
std::string HtmlText(std::string_view text);

}  // namespace zintra
