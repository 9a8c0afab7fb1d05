// The glyphs of plot cells (Cell::plot): a braille character of eight dots
// where the terminal's locale carries it, else one ASCII character that
// tells the upper, middle and lower part of the cell apart.
#pragma once
#include <cstdint>

namespace zintra {

char32_t BrailleGlyph(uint8_t dots);
char AsciiPlotGlyph(uint8_t dots);

}  // namespace zintra
