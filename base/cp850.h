// Code page 850: the system's own character set. Conversions to UTF-8 happen
// only at the edges (terminal, keyboard, file names, user-written input files).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zintra {

// Unicode code point of a CP850 byte; 0x00..0x1F map to their PC glyphs
// (0x18 ↑, 0x19 ↓, 0x1A →, 0x1B ←, 0x1E ▲, 0x1F ▼ ...).
char32_t Cp850ToUnicode(uint8_t byte);
// CP850 byte of a code point, or 0 when it has none.
uint8_t UnicodeToCp850(char32_t cp);

std::string Cp850ToUtf8(std::string_view cp850);
// Text that is valid UTF-8 and holds non-ASCII characters is converted; any
// other text is taken as CP850 already and returned unchanged.
std::string Utf8ToCp850IfUtf8(std::string_view text);

// Upper case of the letters a..z only.
char AsciiUpper(char c);
std::string AsciiUpper(std::string_view s);
// Upper case including the national letters of CP850 (ä -> Ä, é -> É, ...).
uint8_t NationalUpper(uint8_t c);
std::string NationalUpper(std::string_view s);

}  // namespace zintra
