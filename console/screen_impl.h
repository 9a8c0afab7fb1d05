// Inside of the console, shared by the files that implement it. Callers of
// these members hold the mutex.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/clock.h"
#include "console/screen.h"

namespace zintra {

// Frame corners of a window on a screen of the given size: centred ones
// centred on it, the others where they were opened.
Rect PlacedOn(const Rect& corners, const WindowPlacement& p, int screenWidth, int screenHeight);
// The frame lies on the screen (the shadow may fall off its edge).
bool FitsOn(const Rect& frame, int screenWidth, int screenHeight);

struct Console::Impl {
  Impl(Console& con, int width, int height);

  // One pop-up window: its frame corners and the cells it covered, frame
  // plus shadow column and row.
  struct SavedWindow {
    int x1, y1, x2, y2;
    std::vector<Cell> cells;
    WindowPlacement placement;
  };

  mutable std::mutex mu;
  int width, height;
  std::vector<Cell> cells;
  bool dirty = true;
  Rect window;
  Rect windowBeforeFirst;  // in force when the first window of the stack opened
  std::vector<SavedWindow> stack;
  uint8_t textAttr = 0x07;
  CursorState cursor;
  CursorState drawnCursor;  // as the back end shows it
  int hiddenFirst = 80, hiddenLast = 90;  // shape remembered by HideCursor
  bool active = false;
  bool suspended = false;
  std::vector<std::pair<std::string, uint8_t>> deferredLines;
  Clock clock;

  bool OnScreen(int x, int y) const { return x >= 1 && x <= width && y >= 1 && y <= height; }
  Cell Get(int x, int y) const;  // blank outside the screen
  void Put(int x, int y, Cell c);  // ignored outside the screen
  void PutText(int x, int y, std::string_view text, uint8_t attr);
  void Fill(const Rect& r, Cell c);
  void Frame(int style, int x1, int y1, int x2, int y2, uint8_t attr);
  // The rectangle cut to the screen; it may come out empty (x2 < x1).
  Rect Clip(int x1, int y1, int x2, int y2) const;
  void SetWindow(const Rect& r);
  // Moves the rows top+1 .. bottom of the window up one (up) or top .. bottom-1 down one.
  void ShiftRows(int top, bool up);
  // Pushes a window: saves the cells beneath frame and shadow, then draws the shadow.
  void PushWindow(int x1, int y1, int x2, int y2, const WindowPlacement& placement);
  // Puts back what the top window covered and drops it from the stack.
  void PopWindow();
  // The new size: the cells that stay on the screen are kept, the rest blank.
  void Resize(int newWidth, int newHeight);
  // Row y blank, the text centred in it (cut at the screen's width).
  void PutCentredLine(int y, const std::string& text);
};

}  // namespace zintra
