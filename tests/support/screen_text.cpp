/*
 * Turns screen cells into strings: ScreenText maps each cell to a glyph, AttrMap each attribute to
 * a letter. CellsOf copies a console's cells row by row into the flat layout both expect, where
 * cell (x, y), counted from 0, lies at y * width + x.
 */
#include "support/screen_text.h"

#include "base/cp850.h"
#include "base/utf8.h"
#include "console/plot_glyphs.h"

namespace zintra::test {

namespace {

char32_t GlyphOf(const Cell& c, PlotGlyphs plot) {
  if (c.plot) return plot == PlotGlyphs::Braille ? BrailleGlyph(c.ch) : AsciiPlotGlyph(c.ch);
  return c.ch == 0 ? U' ' : Cp850ToUnicode(c.ch);
}

}  // namespace

std::string ScreenText(const std::vector<Cell>& cells, int width, PlotGlyphs plot) {
  std::string out;
  // The cells must make up whole rows, as width cells are read for each row begun.
  for (size_t row = 0; row * width < cells.size(); ++row) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      AppendUtf8(line, GlyphOf(cells[row * width + x], plot));
    }
    // In a blank row find_last_not_of gives npos, and npos + 1 is 0: the whole line goes.
    line.erase(line.find_last_not_of(' ') + 1);
    if (row > 0) out += '\n';
    out += line;
  }
  return out;
}

std::string AttrMap(const std::vector<Cell>& cells, int width, const std::vector<AttrLetter>& legend) {
  std::string out;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0 && i % static_cast<size_t>(width) == 0) out += '\n';
    char letter = '?';
    for (const AttrLetter& l : legend)
      if (l.attr == cells[i].attr) {
        // The first entry of the legend wins when an attribute is listed twice.
        letter = l.letter;
        break;
      }
    out += letter;
  }
  return out;
}

std::vector<Cell> CellsOf(const Console& con) {
  std::vector<Cell> cells;
  for (int y = 1; y <= con.ScreenHeight(); ++y)
    for (int x = 1; x <= con.ScreenWidth(); ++x) cells.push_back(con.CellAt(x, y));
  return cells;
}

std::string ScreenText(const Console& con) { return ScreenText(CellsOf(con), con.ScreenWidth()); }

}  // namespace zintra::test
