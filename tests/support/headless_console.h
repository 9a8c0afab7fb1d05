// A console on the headless back end, with its key script and screen at hand.
#pragma once
#include <string>
#include <vector>

#include "console/headless.h"
#include "console/screen.h"

namespace zintra::test {

struct HeadlessConsole {
  explicit HeadlessConsole(int width = 80, int height = 25);
  Console con;
  HeadlessBackend& backend;

  // Characters of the console's cells: absolute column x, row y.
  std::string Text(int x, int y, int length) const;
  std::string Row(int y) const { return Text(1, y, con.ScreenWidth()); }
  // The same from what was last drawn (the screen shown at the last key wait
  // or pause), or from what was shown when key n of the script was read.
  std::string DrawnText(int x, int y, int length, int key = -1) const;
  Cell DrawnCell(int x, int y, int key = -1) const;
};

}  // namespace zintra::test
