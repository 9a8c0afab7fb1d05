// Plain lines on standard output, outside full-screen mode.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zintra {

// ANSI colour number (0..7) of a PC colour (0..7): the two orders differ.
int AnsiColor(int pcColor);
// SGR sequence for a PC attribute with 16 foreground and background colours.
std::string AnsiAttr(uint8_t attr);

// The CP850 line in UTF-8 and a line end; in the PC colour when standard
// output is a terminal (colour 7 stays the terminal's own).
void PrintPlainLine(std::string_view cp850, uint8_t attr);

}  // namespace zintra
