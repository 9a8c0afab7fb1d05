/*
 * Turns a character or plot mask into an ncurses cell with attributes and colour pair. In a UTF-8
 * locale the character goes in directly; otherwise NarrowGlyphCell tries the line-drawing set,
 * then the locale's own characters, then "?". The locale must be set before these functions are
 * used.
 */
#include "console/terminal_glyphs.h"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>

#include "console/plot_glyphs.h"

namespace zintra {

namespace {

// The line-drawing character standing for a frame, arrow or block glyph of
// CP850, or nullptr. The set has single lines only: double ones map to them.
const cchar_t* LineDrawing(char32_t glyph) {
  // clang-format off: one line per line-drawing character
  switch (glyph) {
    // The WACS_ entries live in a table ncurses fills when it starts, so newterm must have run.
    case U'─': case U'═': return WACS_HLINE;
    case U'│': case U'║': return WACS_VLINE;
    case U'┌': case U'╔': case U'╓': case U'╒': return WACS_ULCORNER;
    case U'┐': case U'╗': case U'╖': case U'╕': return WACS_URCORNER;
    case U'└': case U'╚': case U'╙': case U'╘': return WACS_LLCORNER;
    case U'┘': case U'╝': case U'╜': case U'╛': return WACS_LRCORNER;
    case U'├': case U'╠': case U'╟': case U'╞': return WACS_LTEE;
    case U'┤': case U'╣': case U'╢': case U'╡': return WACS_RTEE;
    case U'┬': case U'╦': case U'╥': case U'╤': return WACS_TTEE;
    case U'┴': case U'╩': case U'╨': case U'╧': return WACS_BTEE;
    case U'┼': case U'╬': case U'╫': case U'╪': return WACS_PLUS;
    case U'↑': case U'▲': return WACS_UARROW;
    case U'↓': case U'▼': return WACS_DARROW;
    case U'←': case U'◄': return WACS_LARROW;
    case U'→': case U'►': return WACS_RARROW;
    case U'█': return WACS_BLOCK;
    case U'░': case U'▒': case U'▓': return WACS_CKBOARD;
    default: return nullptr;
  }
  // clang-format on
}

bool LocaleCarries(wchar_t ch) {
  // wcrtomb returns -1 for a character the locale's encoding lacks; the bytes themselves are not
  // used.
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, ch, &state) != static_cast<size_t>(-1);
}

// A zero would end the text before it began and leave the cell without a character.
wchar_t CellChar(char32_t glyph) { return glyph == 0 ? L' ' : static_cast<wchar_t>(glyph); }

}  // namespace

bool Utf8Locale() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

cchar_t GlyphCell(char32_t glyph, attr_t attrs, short pair) {
  const wchar_t text[2] = {CellChar(glyph), 0};
  cchar_t cell;
  setcchar(&cell, text, attrs, pair, nullptr);
  return cell;
}

cchar_t NarrowGlyphCell(char32_t glyph, attr_t attrs, short pair) {
  if (const cchar_t* line = LineDrawing(glyph)) {
    // Its character and the alternate-charset flag, in the cell's colours.
    wchar_t text[CCHARW_MAX + 1] = {};
    attr_t lineAttrs = 0;
    short linePair = 0;
    getcchar(line, text, &lineAttrs, &linePair, nullptr);
    cchar_t cell;
    // Only the charset flag is taken over from ncurses' entry. Without it the terminal would show
    // the plain letter that stands for the line.
    setcchar(&cell, text, (lineAttrs & A_ALTCHARSET) | attrs, pair, nullptr);
    return cell;
  }
  // In an ASCII locale "A" stays as it is, while "ä" becomes "?".
  return GlyphCell(LocaleCarries(CellChar(glyph)) ? glyph : U'?', attrs, pair);
}

cchar_t PlotCell(uint8_t dots, bool utf8, attr_t attrs, short pair) {
  // dots is a bit mask, not a character code, so it skips the line-drawing lookup.
  return GlyphCell(utf8 ? BrailleGlyph(dots) : static_cast<char32_t>(AsciiPlotGlyph(dots)), attrs,
                   pair);
}

}  // namespace zintra
