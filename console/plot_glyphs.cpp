/*
 * Turns the dot mask of one plot cell into a braille or an ASCII character.
 */
#include "console/plot_glyphs.h"

#include "base/braille_dots.h"

namespace zintra {

namespace {

bool AnyInRow(uint8_t dots, int row) { return (dots & (BrailleDot(0, row) | BrailleDot(1, row))) != 0; }

}  // namespace

char32_t BrailleGlyph(uint8_t dots) { return U'\u2800' + dots; }

char AsciiPlotGlyph(uint8_t dots) {
  if (dots == 0) return ' ';
  const bool top = AnyInRow(dots, 0), upper = AnyInRow(dots, 1), lower = AnyInRow(dots, 2),
             bottom = AnyInRow(dots, 3);
  // Dots in rows 0 and 3 give '|', dots in row 1 alone '-'.
  if ((top || upper) && (lower || bottom)) return '|';
  if (top) return '\'';
  if (bottom) return '.';
  return '-';
}

}  // namespace zintra
