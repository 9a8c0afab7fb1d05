// How a cell's character reaches the terminal. Under a UTF-8 locale it goes
// as it is; under any other (LC_ALL=C, Latin-1) the frames, arrows and
// blocks use the terminal's line-drawing set, which ncurses replaces by
// ASCII where the terminal has none, and a character the locale cannot
// carry is shown as "?".
#pragma once
#include <curses.h>

#include <cstdint>

namespace zintra {

// True when the program's LC_CTYPE locale encodes UTF-8.
bool Utf8Locale();

// The ncurses cell for the code point with these attributes and colour pair,
// under a UTF-8 locale and under any other. Call after newterm.
cchar_t GlyphCell(char32_t glyph, attr_t attrs, short pair);
cchar_t NarrowGlyphCell(char32_t glyph, attr_t attrs, short pair);
// The cell of a plot cell's dots: braille under a UTF-8 locale, ASCII under
// any other.
cchar_t PlotCell(uint8_t dots, bool utf8, attr_t attrs, short pair);

}  // namespace zintra
