/*
 * Reads text and cells either from the console's current contents or from the screens its back end
 * recorded. Coordinates start at 1, and a negative key selects the last drawn screen.
 */
#include "support/headless_console.h"

namespace zintra::test {

// The back end is looked up inside con, which therefore has to be declared, and so initialised,
// first.
HeadlessConsole::HeadlessConsole(int width, int height)
    : con(MakeHeadlessBackend(width, height)), backend(*AsHeadless(con)) {}

std::string HeadlessConsole::Text(int x, int y, int length) const {
  std::string s;
  for (int k = 0; k < length; ++k) s += static_cast<char>(con.CellAt(x + k, y).ch);
  return s;
}

Cell HeadlessConsole::DrawnCell(int x, int y, int key) const {
  std::vector<Cell> cells = key < 0 ? backend.DrawnCells() : backend.ShownAtKey(static_cast<size_t>(key));
  // Row by row from 0: x = 5, y = 2 at width 80 is cell 84.
  size_t i = static_cast<size_t>(y - 1) * con.ScreenWidth() + (x - 1);
  return i < cells.size() ? cells[i] : Cell{0, 0};
}

std::string HeadlessConsole::DrawnText(int x, int y, int length, int key) const {
  std::string s;
  for (int k = 0; k < length; ++k) s += static_cast<char>(DrawnCell(x + k, y, key).ch);
  return s;
}

}  // namespace zintra::test
