// A new terminal size: the cell model takes it, the screen's layout draws the
// screen anew, and the open windows are put back on top.
#include <algorithm>
#include <string>

#include "console/screen.h"
#include "console/screen_impl.h"

namespace zintra {
namespace {

using Lock = std::lock_guard<std::mutex>;

// A window taken off the screen: where it was, how it was placed, and what it showed.
struct LiftedWindow {
  Rect frame;
  WindowPlacement placement;
  std::vector<Cell> content;  // the frame's rectangle, row by row
};

// What was in force inside the top window, to be moved along with it.
struct TopState {
  // Coordinates on the old screen; Relayout shifts them by the distance the top window moves.
  Rect window;
  uint8_t textAttr = 0x07;
  CursorState cursor;
};

std::string SizeText(int width, int height) {
  return std::to_string(width) + "\x9E" + std::to_string(height);
}

std::string TooSmallText(int width, int height) {
  return "Fenster zu klein: mindestens " + SizeText(width, height);
}

// The line of a screen too small for its layout, as long as fits in width
// columns: the way out is the part that stays longest.
std::string NoRoomText(int width, int height, int columns) {
  const std::string endKey = "Alt-X beendet";
  const std::string size = SizeText(width, height);
  for (const std::string& text : {TooSmallText(width, height) + " - " + endKey,
                                  "Zu klein: " + size + " - " + endKey, size + " - " + endKey, endKey})
    if (static_cast<int>(text.size()) <= columns) return text;
  return endKey.substr(0, static_cast<size_t>(std::max(columns, 0)));
}

}  // namespace

void Console::Impl::PutCentredLine(int y, const std::string& text) {
  const std::string shown = text.substr(0, static_cast<size_t>(width));
  Fill(Rect{1, y, width, y}, Cell{});
  PutText((width - static_cast<int>(shown.size())) / 2 + 1, y, shown, 0x07);
}

// The caller holds the lock. Cells keep their column and row, but the row length changes, so each
// one is copied to a new index.
void Console::Impl::Resize(int newWidth, int newHeight) {
  std::vector<Cell> resized(static_cast<size_t>(newWidth) * newHeight);
  for (int y = 1; y <= std::min(height, newHeight); ++y)
    for (int x = 1; x <= std::min(width, newWidth); ++x)
      resized[static_cast<size_t>(y - 1) * newWidth + (x - 1)] = Get(x, y);
  // Not before the copying is done: Get reads the old cells with the old width.
  cells = std::move(resized);
  width = newWidth;
  height = newHeight;
  // Clipping follows the assignment of width and height, so that it works against the new size.
  window = Clip(window.x1, window.y1, window.x2, window.y2);
  windowBeforeFirst = Clip(windowBeforeFirst.x1, windowBeforeFirst.y1, windowBeforeFirst.x2, windowBeforeFirst.y2);
  cursor.x = std::clamp(cursor.x, 1, width);
  cursor.y = std::clamp(cursor.y, 1, height);
  dirty = true;
}

void Console::SetScreenLayout(int minWidth, int minHeight, std::function<void()> rebuild) {
  minWidth_ = minWidth;
  minHeight_ = minHeight;
  rebuild_ = std::move(rebuild);
}

void Console::ClearScreenLayout() {
  rebuild_ = nullptr;
  minWidth_ = minHeight_ = 0;
}

// Without a layout no size is too small.
bool Console::TooSmallForLayout() const { return rebuild_ && (width_ < minWidth_ || height_ < minHeight_); }

void Console::Repaint() {
  Lock lock(impl_->mu);
  if (!impl_->active || impl_->suspended) return;
  backend_->Invalidate();
  DrawLocked(true);
}

// Resize and Ctrl-L are dealt with here and do not reach the caller. False means that WaitForKey
// brought no key.
bool Console::NextKey(Key& key) {
  for (;;) {
    if (TooSmallForLayout()) Relayout();
    Refresh();
    if (!WaitForKey(key)) return false;
    if (key == ResizeKey()) {
      Relayout();
    } else if (key.is(keys::kCtrlL)) {
      Repaint();
    } else {
      return true;
    }
  }
}

void Console::WaitForRoom() {
  for (;;) {
    {
      Lock lock(impl_->mu);
      Impl& s = *impl_;
      if (s.width >= minWidth_ && s.height >= minHeight_) return;
      s.Fill(Rect{1, 1, s.width, s.height}, Cell{});
      s.PutCentredLine((s.height + 1) / 2, NoRoomText(minWidth_, minHeight_, s.width));
      s.cursor.visible = false;
      if (s.active && !s.suspended) DrawLocked(false);
    }
    Key key;
    if (!WaitForKey(key)) throw NoMoreKeys();
    if (key == ResizeKey()) {
      Lock lock(impl_->mu);
      TakeBackendSize();
    } else if (key.is(keys::kCtrlL)) {
      Repaint();
    } else if (key.isExt(keys::kAltX)) {
      throw EndKeyWhileTooSmall();
    }
  }
}

void Console::TakeBackendSize() {
  // The caller holds the lock. At least one cell each way keeps the upper bound of the cursor
  // clamps in Resize from falling below 1.
  impl_->Resize(std::max(1, backend_->Width()), std::max(1, backend_->Height()));
  width_ = impl_->width;
  height_ = impl_->height;
  backend_->Resized(width_, height_);
}

// Lifts the open windows off, takes the new size, lets the layout redraw the background and puts
// the windows back, all of them or none. Call it without the lock, which it takes twice and leaves
// free for the rebuild in between.
void Console::Relayout() {
  const bool clockWasRunning = ClockRunning();
  StopClock();
  std::vector<LiftedWindow> lifted;
  TopState top;
  {
    Lock lock(impl_->mu);
    Impl& s = *impl_;
    // Saved before the window is reset below and the rebuild draws with its own settings.
    top = TopState{s.window, s.textAttr, s.cursor};
    // Top down, each window's cells are taken and what it covered put back.
    while (!s.stack.empty()) {
      const Impl::SavedWindow& w = s.stack.back();
      // w refers into the stack, so everything needed is copied before PopWindow removes the
      // entry.
      LiftedWindow l{Rect{w.x1, w.y1, w.x2, w.y2}, w.placement, {}};
      for (int y = w.y1; y <= w.y2; ++y)
        for (int x = w.x1; x <= w.x2; ++x) l.content.push_back(s.Get(x, y));
      lifted.push_back(std::move(l));
      s.PopWindow();
    }
    // Lifted from the top down, but pushing has to start with the lowest window.
    std::reverse(lifted.begin(), lifted.end());
    if (!lifted.empty()) s.window = s.windowBeforeFirst;
    TakeBackendSize();
  }
  if (rebuild_) {
    WaitForRoom();
    rebuild_();
  }

  Lock lock(impl_->mu);
  Impl& s = *impl_;
  auto fits = [&](const LiftedWindow& l) {
    return FitsOn(PlacedOn(l.frame, l.placement, s.width, s.height), s.width, s.height);
  };
  // One window that does not fit keeps all of them off a screen that has a layout.
  const bool fit = std::all_of(lifted.begin(), lifted.end(), fits);
  // Without a layout nobody could close them: they stay, cut at the edge.
  if (fit || !rebuild_) {
    for (const LiftedWindow& l : lifted) {
      const Rect r = PlacedOn(l.frame, l.placement, s.width, s.height);
      s.PushWindow(r.x1, r.y1, r.x2, r.y2, l.placement);
      size_t i = 0;
      // Reads content in the order it was lifted, which requires r to have the width and height of
      // the old frame.
      for (int y = r.y1; y <= r.y2; ++y)
        for (int x = r.x1; x <= r.x2; ++x) s.Put(x, y, l.content[i++]);
    }
    if (!lifted.empty()) {
      // The inside of the top window, the cursor and the colour move with it.
      const Rect& from = lifted.back().frame;
      const Impl::SavedWindow& to = s.stack.back();
      // A frame moved from column 21 to 41 gives dx = 20, and a cursor in column 25 goes to 45.
      const int dx = to.x1 - from.x1, dy = to.y1 - from.y1;
      s.window = s.Clip(top.window.x1 + dx, top.window.y1 + dy, top.window.x2 + dx, top.window.y2 + dy);
      s.textAttr = top.textAttr;
      s.cursor = top.cursor;
      s.cursor.x = std::clamp(top.cursor.x + dx, 1, s.width);
      s.cursor.y = std::clamp(top.cursor.y + dy, 1, s.height);
    }
  }
  if (s.active && !s.suspended) DrawLocked(true);
  if (clockWasRunning) impl_->clock.Start();
  // Thrown last, when the screen is drawn and the clock runs again. The search goes from the
  // bottom up, so the error names the lowest window that does not fit.
  if (!fit && rebuild_) {
    const LiftedWindow& tooLarge = *std::find_if_not(lifted.begin(), lifted.end(), fits);
    throw NotFitting(tooLarge.frame, tooLarge.placement);
  }
}

void Console::ShowTooSmall(const WindowDoesNotFit& e) {
  {
    Lock lock(impl_->mu);
    Impl& s = *impl_;
    s.PutCentredLine((s.height + 1) / 2, TooSmallText(e.width, e.height));
  }
  Refresh();
  Key key;
  DiscardTypeAhead();
  while (backend_->GetKey(key, -1)) {
    if (key == ResizeKey()) {
      Relayout();
      return;
    }
    if (!key.is(keys::kCtrlL)) return;
    Repaint();
  }
}

}  // namespace zintra
