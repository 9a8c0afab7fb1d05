/*
 * Rates a colour pair by its contrast ratio, computed from the RGB values of a palette.
 * ReadableForeground takes the ratio in the PC palette as its goal and measures candidates in
 * xterm's palette against it, going through AnsiOf because the two tables number their colours
 * differently. Colour numbers are cut to their low four bits, so no index leaves a table.
 */
#include "console/bar_colors.h"

#include <cmath>
#include <initializer_list>

#include "console/terminal_print.h"

namespace zintra {
namespace {

struct Rgb {
  int r, g, b;
};

constexpr Rgb kPcPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

// xterm's default colours 0..15 in ANSI order.
constexpr Rgb kXtermPalette[16] = {
    {0x00, 0x00, 0x00}, {0xCD, 0x00, 0x00}, {0x00, 0xCD, 0x00}, {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE}, {0xCD, 0x00, 0xCD}, {0x00, 0xCD, 0xCD}, {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};

// The PC colours in the xterm-256 palette: the 6x6x6 cube (0, 95, 135, 175,
// 215, 255) and the grey ramp (8 + 10 k) hold them within a few steps.
constexpr int k256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

// Relative luminance, 0 for black to 1 for white. Each channel is made linear first, as sRGB
// values are not proportional to light.
double Luminance(Rgb c) {
  auto channel = [](int v) {
    double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(Rgb a, Rgb b) {
  double la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

int AnsiOf(int pc) { return AnsiColor(pc & 7) + (pc & 8); }

}  // namespace

// PC colour 6 (170, 85, 0) gives 130 = 16 + 36 * 3 + 6 * 1 + 0, the cube's (175, 95, 0).
int Pc256Color(int pcColor) { return k256[pcColor & 15]; }

double PcContrast(int pcFg, int pcBg) { return Contrast(kPcPalette[pcFg & 15], kPcPalette[pcBg & 15]); }

double XtermContrast(int ansiFg, int ansiBg) {
  return Contrast(kXtermPalette[ansiFg & 15], kXtermPalette[ansiBg & 15]);
}

int ReadableForeground(int pcFg, int pcBg) {
  const double wanted = PcContrast(pcFg, pcBg);
  auto shown = [&](int fg) { return XtermContrast(AnsiOf(fg), AnsiOf(pcBg)); };
  for (int fg : {pcFg, pcFg ^ 8})
    if (shown(fg) >= wanted) return fg;
  // White on light grey (15 on 7) ends here: wanted is about 2.3, white shows 1.26 and grey on
  // itself 1, so black wins with about 16.7.
  return shown(0) >= shown(15) ? 0 : 15;
}

}  // namespace zintra
