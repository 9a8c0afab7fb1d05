// Walking through a fund page held in memory: a cursor is an index into the
// text, which ends at its first NUL byte (or at its end).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zintra {

// n times just past the next line feed; false when one is missing.
bool SkipLines(std::string_view text, size_t& cursor, int n);
// To the first ">" at or after the cursor, then just past the n-th ">"
// counted from that one; false when one is missing.
bool SkipTags(std::string_view text, size_t& cursor, int n);
// Up to 255 characters before the next "<", "&" or the end; the cursor
// stops on that character.
std::string TagText(std::string_view text, size_t& cursor);

}  // namespace zintra
