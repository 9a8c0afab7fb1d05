// Frames and the stack of pop-up windows.
#include <algorithm>

#include "console/screen.h"
#include "console/screen_impl.h"

namespace zintra {
namespace {

// PC attribute 0x07 is light grey on black; whatever colour a covered cell had, the shadow
// replaces it.
constexpr uint8_t kShadowAttr = 0x07;
constexpr int kLargeScreen = 1000;  // a side no window needs

// A cell under a window's shadow: its character (or plot dots) in the
// shadow's colour.
Cell Shadowed(Cell c) { return Cell{c.ch, kShadowAttr, false, c.plot}; }

// One style's characters as codes of the PC line-drawing set, in the order the two tables below
// fill them.
struct FrameChars {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameChars kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameChars kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

}  // namespace

// Corners are inclusive. The side loops leave the four corner cells out, so each cell is written
// once; style 3 is the double frame, every other value the single one.
void Console::Impl::Frame(int style, int x1, int y1, int x2, int y2, uint8_t attr) {
  const FrameChars& f = style == 3 ? kDouble : kSingle;
  for (int x = x1 + 1; x < x2; ++x) {
    Put(x, y1, Cell{f.horizontal, attr});
    Put(x, y2, Cell{f.horizontal, attr});
  }
  for (int y = y1 + 1; y < y2; ++y) {
    Put(x1, y, Cell{f.vertical, attr});
    Put(x2, y, Cell{f.vertical, attr});
  }
  Put(x1, y1, Cell{f.topLeft, attr});
  Put(x2, y1, Cell{f.topRight, attr});
  Put(x1, y2, Cell{f.bottomLeft, attr});
  Put(x2, y2, Cell{f.bottomRight, attr});
}

// Takes the lock, which Impl::Frame does not: OpenPlacedWindow calls Frame with the mutex already
// held, and locking it twice would be undefined.
void Console::DrawFrame(int style, int x1, int y1, int x2, int y2) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->Frame(style, x1, y1, x2, y2, impl_->textAttr);
}

// Saves the window's area plus one column to the right and one row below, where the shadow falls:
// corners 10,5 to 20,8 give 12 x 5 = 60 cells. Must run before the frame is drawn, and PopWindow
// must read the cells in this same row-by-row order.
void Console::Impl::PushWindow(int x1, int y1, int x2, int y2, const WindowPlacement& placement) {
  if (stack.empty()) windowBeforeFirst = window;
  SavedWindow saved{x1, y1, x2, y2, {}, placement};
  for (int y = y1; y <= y2 + 1; ++y)
    for (int x = x1; x <= x2 + 1; ++x) saved.cells.push_back(Get(x, y));
  stack.push_back(std::move(saved));
  // The shadow starts one cell in from the left and top. The lower right corner is hit by both
  // loops, which changes nothing, as shadowing a cell twice gives the same cell.
  for (int x = x1 + 1; x <= x2 + 1; ++x) Put(x, y2 + 1, Shadowed(Get(x, y2 + 1)));
  for (int y = y1 + 1; y <= y2 + 1; ++y) Put(x2 + 1, y, Shadowed(Get(x2 + 1, y)));
}

// Width and height are distances between corners: width 40 on 80 columns gives x1 = 20 and x2 =
// 60, so 41 columns. A top other than 0 fixes the first row instead of centring.
Rect PlacedOn(const Rect& corners, const WindowPlacement& p, int screenWidth, int screenHeight) {
  if (!p.centred) return corners;
  int x1 = screenWidth / 2 - p.width / 2;
  int y1 = p.top != 0 ? p.top : screenHeight / 2 - p.height / 2;
  return Rect{x1, y1, x1 + p.width, y1 + p.height};
}

bool FitsOn(const Rect& r, int screenWidth, int screenHeight) {
  return r.x1 >= 1 && r.y1 >= 1 && r.x2 <= screenWidth && r.y2 <= screenHeight;
}

// Each side is searched alone, with the other at kLargeScreen so that it cannot decide. Centred
// with width 60, 61 columns still give x1 = 0; 62 give 1 to 61, which fits.
WindowDoesNotFit Console::NotFitting(const Rect& corners, const WindowPlacement& p) const {
  // The smallest screen on which it fits, and not below the layout's size.
  int w = std::max(minWidth_, 1), h = std::max(minHeight_, 1);
  while (w < kLargeScreen && !FitsOn(PlacedOn(corners, p, w, kLargeScreen), w, kLargeScreen)) ++w;
  while (h < kLargeScreen && !FitsOn(PlacedOn(corners, p, kLargeScreen, h), kLargeScreen, h)) ++h;
  return WindowDoesNotFit(w, h);
}

void Console::OpenPlacedWindow(Rect corners, const WindowPlacement& placement, uint8_t attr,
                               std::string_view title) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  Impl& s = *impl_;
  // Checked before anything is saved or drawn, so a throw leaves the screen and the stack
  // unchanged.
  if (rebuild_ && !FitsOn(corners, s.width, s.height)) throw NotFitting(corners, placement);
  const int x1 = corners.x1, y1 = corners.y1, x2 = corners.x2, y2 = corners.y2;
  s.PushWindow(x1, y1, x2, y2, placement);
  s.window = Rect{1, 1, s.width, s.height};
  s.Frame(3, x1, y1, x2, y2, attr);
  if (!title.empty())
    s.PutText(x1 + (x2 - x1) / 2 - static_cast<int>(title.size()) / 2, y1, title, attr);
  s.textAttr = attr;
  s.SetWindow(s.Clip(x1 + 1, y1 + 1, x2 - 1, y2 - 1));
  s.Fill(s.window, Cell{' ', attr});
}

void Console::OpenWindow(int x1, int y1, int x2, int y2, uint8_t attr, std::string_view title) {
  OpenPlacedWindow(Rect{x1, y1, x2, y2}, WindowPlacement{}, attr, title);
}

void Console::OpenCenteredWindow(int width, int height, int top, uint8_t attr, std::string_view title) {
  const WindowPlacement placement{true, width, height, top};
  OpenPlacedWindow(PlacedOn(Rect{}, placement, width_, height_), placement, attr, title);
}

// The stack must not be empty. w refers into the stack, so the entry is removed only after its
// cells are back.
void Console::Impl::PopWindow() {
  const SavedWindow& w = stack.back();
  size_t i = 0;
  for (int y = w.y1; y <= w.y2 + 1; ++y)
    for (int x = w.x1; x <= w.x2 + 1; ++x) Put(x, y, w.cells[i++]);
  stack.pop_back();
}

void Console::CloseWindow() {
  std::lock_guard<std::mutex> lock(impl_->mu);
  Impl& s = *impl_;
  if (s.stack.empty()) return;
  s.PopWindow();
  // The inner area is worked out again from the corners of the window now on top; only the area
  // from before the first window had to be stored.
  if (s.stack.empty()) {
    s.window = s.windowBeforeFirst;
  } else {
    const Impl::SavedWindow& top = s.stack.back();
    s.window = s.Clip(top.x1 + 1, top.y1 + 1, top.x2 - 1, top.y2 - 1);
  }
}

int Console::OpenWindows() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return static_cast<int>(impl_->stack.size());
}

}  // namespace zintra
