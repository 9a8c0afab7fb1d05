#include "console/bar_colors.h"

#include <gtest/gtest.h>

#include "console/terminal_print.h"

namespace zintra {
namespace {

TEST(BarColors, TheBarKeepsThePcPalettesContrast) {
  // The default bar, bright white on light grey: 2.3:1 on a PC, 1.3:1 in xterm's colours.
  EXPECT_NEAR(PcContrast(15, 7), 2.32, 0.01);
  EXPECT_NEAR(XtermContrast(15, 7), 1.26, 0.01);
  struct Case {
    int fg, bg, shown;
  } cases[] = {
      {15, 7, 0},   // white on light grey: black
      {12, 7, 12},  // light red reads better in xterm's colours than on a PC
      {10, 7, 0},   // light green: neither green is enough
      {15, 1, 15},  // white on blue, the list without the bar
      {11, 6, 0},   // the bar over a quote of another day: light cyan on brown
  };
  for (const Case& c : cases) {
    const int shown = ReadableForeground(c.fg, c.bg);
    EXPECT_EQ(shown, c.shown) << c.fg << " on " << c.bg;
  }
  for (int bg = 0; bg < 16; ++bg)
    for (int fg = 0; fg < 16; ++fg) {
      const int shown = ReadableForeground(fg, bg);
      const int ansi = AnsiColor(shown & 7) + (shown & 8), ansiBg = AnsiColor(bg & 7) + (bg & 8);
      // As good as on the PC, or else the better of black and white.
      EXPECT_TRUE(XtermContrast(ansi, ansiBg) >= PcContrast(fg, bg) || shown == 0 || shown == 15) << fg << "/" << bg;
    }
}

TEST(BarColors, TheSixteenPcColoursInTheXterm256Palette) {
  const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(Pc256Color(pc), expected[pc]) << pc;
}

}  // namespace
}  // namespace zintra
