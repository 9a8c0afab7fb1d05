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

// How every text file we read is taken: valid UTF-8 is UTF-8, anything else
// CP850; a UTF-8 byte-order mark in front is skipped.
struct FileText {
  std::string_view body;  // the bytes after a byte-order mark
  bool utf8;
};
FileText ClassifyFileText(std::string_view bytes);
// The file's text in the system's CP850 by that rule.
std::string FileTextToCp850(std::string_view bytes);

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Character set of the files written for people and other programs
// (setting ZEICHENSATZ): UTF-8, or the old CP850 bytes.
enum class Zeichensatz { Utf8, Cp850 };
// A CP850 text as the bytes of such a file.
std::string FileBytes(std::string_view cp850, Zeichensatz set);

// Upper case of the letters a..z only.
char AsciiUpper(char c);
std::string AsciiUpper(std::string_view s);
// Upper case including the national letters of CP850 (ä -> Ä, é -> É, ...).
uint8_t NationalUpper(uint8_t c);
std::string NationalUpper(std::string_view s);

}  // namespace zintra
