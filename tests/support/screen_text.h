// The screen as text, for tests that compare a whole expected screen: one
// line per row in UTF-8 (the box and arrow glyphs as the terminal shows
// them), trailing blanks dropped, rows joined by "\n".
#pragma once
#include <string>
#include <vector>

#include "console/screen.h"

namespace zintra::test {

// Plot cells show as braille, or as the terminal shows them without a
// UTF-8 locale.
enum class PlotGlyphs { Braille, Ascii };
std::string ScreenText(const std::vector<Cell>& cells, int width,
                       PlotGlyphs plot = PlotGlyphs::Braille);
// The console's cells as they are now, row by row.
std::vector<Cell> CellsOf(const Console& con);
std::string ScreenText(const Console& con);

struct AttrLetter {
  uint8_t attr;
  char letter;
};

// The screen's attributes, one letter per cell as the legend names them
// ('?' for one it does not), rows joined by "\n" like ScreenText.
std::string AttrMap(const std::vector<Cell>& cells, int width, const std::vector<AttrLetter>& legend);

}  // namespace zintra::test
