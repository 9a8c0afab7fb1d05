/*
 * Turns PC colour attributes into ANSI escape sequences and writes single lines to standard
 * output.
 */
#include "console/terminal_print.h"

#include <unistd.h>

#include <cstdio>

#include "base/cp850.h"

namespace zintra {

int AnsiColor(int pcColor) {
  // PC colours have blue in bit 0 and red in bit 2, ANSI the reverse: 1 (blue) becomes 4, and 4
  // (red) becomes 1.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pcColor & 7];
}

std::string AnsiAttr(uint8_t attr) {
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  int fgCode = (fg < 8 ? 30 : 90) + AnsiColor(fg);
  // Bit 7 selects a bright background, not blinking. Attribute 0x1E gives 93 and 44, yellow on
  // blue.
  int bgCode = ((attr & 0x80) ? 100 : 40) + AnsiColor(bg);
  return "\x1b[0;" + std::to_string(fgCode) + ";" + std::to_string(bgCode) + "m";
}

void PrintPlainLine(std::string_view cp850, uint8_t attr) {
  std::string line;
  bool colour = attr != 0x07 && isatty(STDOUT_FILENO);
  if (colour) line = AnsiAttr(attr);
  line += Cp850ToUtf8(cp850);
  if (colour) line += "\x1b[0m";
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace zintra
