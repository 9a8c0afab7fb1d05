/*
 * Keeps the screen as a grid of cells and hands it to the back end only when something has to be
 * shown. Writing changes the cells and the cursor under the mutex mu; the terminal sees the result
 * at the next Refresh, which also runs before a key is awaited or polled. The Impl methods take no
 * lock and count in screen columns and rows from 1, so their callers hold mu and convert from
 * window coordinates first. Drawing happens between BeginScreen and EndScreen, except while
 * suspended.
 */
#include "console/screen.h"

#include <algorithm>
#include <utility>

#include "console/end_request.h"
#include "console/screen_impl.h"

namespace zintra {

using Lock = std::lock_guard<std::mutex>;

Console::Impl::Impl(Console& con, int w, int h)
    : width(w), height(h), cells(static_cast<size_t>(w) * h), window{1, 1, w, h},
      windowBeforeFirst{1, 1, w, h}, clock(con) {}

// A position off the screen reads as a default cell, so callers need not clip.
Cell Console::Impl::Get(int x, int y) const {
  return OnScreen(x, y) ? cells[static_cast<size_t>(y - 1) * width + (x - 1)] : Cell{};
}

void Console::Impl::Put(int x, int y, Cell c) {
  if (!OnScreen(x, y)) return;
  Cell& cell = cells[static_cast<size_t>(y - 1) * width + (x - 1)];
  // Writing what is already there leaves dirty alone and so causes no new draw.
  if (cell == c) return;
  cell = c;
  dirty = true;
}

void Console::Impl::PutText(int x, int y, std::string_view text, uint8_t attr) {
  for (char ch : text) Put(x++, y, Cell{static_cast<uint8_t>(ch), attr});
}

void Console::Impl::Fill(const Rect& r, Cell c) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) Put(x, y, c);
}

// A rectangle wholly off the screen comes out empty: columns 90 to 95 on a width of 80 become 90
// to 80.
Rect Console::Impl::Clip(int x1, int y1, int x2, int y2) const {
  return Rect{std::max(x1, 1), std::max(y1, 1), std::min(x2, width), std::min(y2, height)};
}

void Console::Impl::SetWindow(const Rect& r) {
  window = r;
  cursor.x = r.x1;
  cursor.y = r.y1;
}

// Moves the window's rows from top downwards by one and blanks the row that falls free. The
// copying runs against the movement, so that each row is read before it is overwritten. With top 3
// and a window ending in row 5, up moves rows 4 and 5 to 3 and 4 and blanks 5.
void Console::Impl::ShiftRows(int top, bool up) {
  const Rect& w = window;
  if (up) {
    for (int y = top; y < w.y2; ++y)
      for (int x = w.x1; x <= w.x2; ++x) Put(x, y, Get(x, y + 1));
    Fill(Rect{w.x1, w.y2, w.x2, w.y2}, Cell{' ', textAttr});
  } else {
    for (int y = w.y2; y > top; --y)
      for (int x = w.x1; x <= w.x2; ++x) Put(x, y, Get(x, y - 1));
    Fill(Rect{w.x1, top, w.x2, top}, Cell{' ', textAttr});
  }
}

Console::Console(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
  // At least one column and row, so that the model has a cell and a valid cursor position.
  width_ = std::max(1, backend_->Width());
  height_ = std::max(1, backend_->Height());
  impl_ = std::make_unique<Impl>(*this, width_, height_);
  backend_->Resized(width_, height_);
}

Console::~Console() { EndScreen(); }

void Console::WriteAt(int x, int y, std::string_view text, uint8_t attr) {
  Lock lock(impl_->mu);
  impl_->PutText(impl_->window.x1 + x - 1, impl_->window.y1 + y - 1, text, attr);
}

void Console::WriteAbs(int x, int y, std::string_view text, uint8_t attr) {
  Lock lock(impl_->mu);
  impl_->PutText(x, y, text, attr);
}

void Console::WriteCentered(int y, std::string_view text, uint8_t attr) {
  Lock lock(impl_->mu);
  int w = impl_->window.Width() - 1;
  // Text that is too long loses its beginning. In a window of 80 columns w is 79: 100 characters
  // are cut to the last 78 and start at column 1, while 10 characters start at column 35.
  if (static_cast<int>(text.size()) >= w) text.remove_prefix(text.size() - std::max(w - 1, 0));
  int x = (w / 2 + 1) - static_cast<int>(text.size()) / 2;
  impl_->PutText(impl_->window.x1 + x - 1, impl_->window.y1 + y - 1, text, attr);
}

void Console::WriteHot(int x, int y, std::string_view text, uint8_t hiAttr) {
  Lock lock(impl_->mu);
  int ax = impl_->window.x1 + x - 1, ay = impl_->window.y1 + y - 1;
  // A character is hot when a "^" follows it and something follows the "^".
  for (size_t i = 0; i < text.size(); ++i) {
    bool hot = i + 2 < text.size() && text[i + 1] == '^';
    impl_->Put(ax++, ay, Cell{static_cast<uint8_t>(text[i]), hot ? hiAttr : impl_->textAttr});
    // The marker takes no column: "Q^uit" fills four. A "^" at the very end is shown as it is.
    if (hot) ++i;
  }
}

std::string Console::ReadScreen(int x, int y, int length) const {
  Lock lock(impl_->mu);
  std::string text;
  int ax = impl_->window.x1 + x - 1, ay = impl_->window.y1 + y - 1;
  for (int k = 0; k < length; ++k) text += static_cast<char>(impl_->Get(ax + k, ay).ch);
  return text;
}

void Console::HideCursor() {
  Lock lock(impl_->mu);
  CursorState& c = impl_->cursor;
  if (!c.visible) return;
  // The shape is set aside for ShowCursor to bring back.
  impl_->hiddenFirst = c.first;
  impl_->hiddenLast = c.last;
  c.visible = false;
}

void Console::ShowCursor() {
  Lock lock(impl_->mu);
  CursorState& c = impl_->cursor;
  if (c.visible) return;
  c.first = impl_->hiddenFirst;
  c.last = impl_->hiddenLast;
  c.visible = true;
}

void Console::SetCursorShape(int first, int last) {
  Lock lock(impl_->mu);
  impl_->cursor.first = first;
  impl_->cursor.last = last;
  impl_->cursor.visible = true;
}

void Console::SetWindow(int x1, int y1, int x2, int y2) {
  Lock lock(impl_->mu);
  impl_->SetWindow(impl_->Clip(x1, y1, x2, y2));
}

Rect Console::CurrentWindow() const {
  Lock lock(impl_->mu);
  return impl_->window;
}

void Console::GotoXY(int x, int y) {
  Lock lock(impl_->mu);
  const Rect& w = impl_->window;
  int ax = w.x1 + x - 1, ay = w.y1 + y - 1;
  // A target outside the window is ignored and the cursor stays where it was.
  if (ax < w.x1 || ax > w.x2 || ay < w.y1 || ay > w.y2) return;
  impl_->cursor.x = ax;
  impl_->cursor.y = ay;
}

int Console::WhereX() const {
  Lock lock(impl_->mu);
  return impl_->cursor.x - impl_->window.x1 + 1;
}

int Console::WhereY() const {
  Lock lock(impl_->mu);
  return impl_->cursor.y - impl_->window.y1 + 1;
}

void Console::Write(std::string_view text) {
  Lock lock(impl_->mu);
  Impl& s = *impl_;
  const Rect& w = s.window;
  // Clipping can leave an empty window, which has no room for a character.
  if (w.x2 < w.x1 || w.y2 < w.y1) return;
  for (char ch : text) {
    // Backspace only moves the cursor, and not past the left edge. Any other byte, CR and LF
    // included, is put as a character.
    if (ch == '\b') {
      if (s.cursor.x > w.x1) --s.cursor.x;
      continue;
    }
    s.Put(s.cursor.x, s.cursor.y, Cell{static_cast<uint8_t>(ch), s.textAttr});
    // The wrap comes at once after the last column, so filling the bottom right corner already
    // scrolls the window up.
    if (++s.cursor.x <= w.x2) continue;
    s.cursor.x = w.x1;
    if (s.cursor.y < w.y2)
      ++s.cursor.y;
    else
      s.ShiftRows(w.y1, true);
  }
}

void Console::ClrScr() {
  Lock lock(impl_->mu);
  impl_->Fill(impl_->window, Cell{' ', impl_->textAttr});
  // Setting the same window again brings the cursor to its top left corner.
  impl_->SetWindow(impl_->window);
}

void Console::InsLine() {
  Lock lock(impl_->mu);
  impl_->ShiftRows(impl_->cursor.y, false);
}

void Console::DelLine() {
  Lock lock(impl_->mu);
  impl_->ShiftRows(impl_->cursor.y, true);
}

void Console::SetTextColor(uint8_t attr) {
  Lock lock(impl_->mu);
  impl_->textAttr = attr;
}

uint8_t Console::TextColor() const {
  Lock lock(impl_->mu);
  return impl_->textAttr;
}

bool Console::WaitForKey(Key& key) {
  // In slices, so that a termination signal is seen within one of them.
  constexpr int kSliceMs = 200;
  for (;;) {
    if (EndSignal()) throw EndRequested(EndSignal());
    if (backend_->GetKey(key, kSliceMs)) return true;
    // For an interactive back end, no key just means that the slice has run out; for another one
    // it means that none will come.
    if (!backend_->Interactive()) return false;
  }
}

// NextKey deals with size changes and Ctrl-L itself, so the caller sees neither.
Key Console::ReadKey() {
  Key key;
  if (!NextKey(key)) throw NoMoreKeys();
  return key;
}

bool Console::KeyPressed() {
  // A loop that only polls for keys still gets its output shown.
  Refresh();
  return backend_->KeyWaiting();
}

void Console::DiscardTypeAhead() { backend_->DiscardTypeAhead(); }

void Console::PutBack(Key key) { backend_->PutBack(key); }

Key Console::WaitKey() {
  DiscardTypeAhead();
  // Comes before the early return, so that the message is shown even when nobody waits for a key.
  Refresh();
  // The program is ending: a message box does not hold it up.
  if (!backend_->Interactive() || EndSignal()) return Key{};
  Key key;
  try {
    if (!NextKey(key)) key = Key{};
  } catch (const EndRequested&) {
    // The request is not lost: the next ReadKey throws it again while the signal stands.
    return Key{};
  }
  // Keys typed along with the answer must not answer the next question.
  DiscardTypeAhead();
  return key;
}

void Console::ErrorBeep() {
  // Draws run under the same lock, so a beep cannot fall into the middle of one.
  Lock lock(impl_->mu);
  backend_->Beep();
}

void Console::PauseMessage() {
  Refresh();
  backend_->SleepMs(1500);
}

void Console::PutClipboard(std::string_view cp850) { backend_->PutClipboard(cp850); }

std::string Console::GetClipboard() { return backend_->GetClipboard(); }

void Console::PrintLine(std::string_view cp850, uint8_t attr) {
  Lock lock(impl_->mu);
  // A suspended screen still counts as active, so its lines wait for EndScreen too.
  if (impl_->active)
    impl_->deferredLines.emplace_back(cp850, attr);
  else
    backend_->PrintLine(cp850, attr);
}

void Console::BeginScreen() {
  Lock lock(impl_->mu);
  if (impl_->active) return;
  backend_->Enter();
  impl_->active = true;
  impl_->suspended = false;
  DrawLocked(true);
}

void Console::EndScreen() {
  StopClock();
  Lock lock(impl_->mu);
  if (!impl_->active) return;
  if (!impl_->suspended) DrawLocked(false);
  backend_->Leave();
  impl_->active = false;
  impl_->suspended = false;
  // Only after Leave, so that the lines do not go into the screen being left.
  for (const auto& [text, attr] : impl_->deferredLines) backend_->PrintLine(text, attr);
  impl_->deferredLines.clear();
}

void Console::Suspend() {
  Lock lock(impl_->mu);
  if (!impl_->active || impl_->suspended) return;
  DrawLocked(false);
  backend_->Leave();
  // active stays set: the cells can still be changed, Refresh does nothing, and Resume shows the
  // outcome.
  impl_->suspended = true;
}

void Console::Resume() {
  Lock lock(impl_->mu);
  if (!impl_->active || !impl_->suspended) return;
  backend_->Enter();
  impl_->suspended = false;
  // Drawn even if no cell has changed, since the terminal was given up in between.
  DrawLocked(true);
}

bool Console::ScreenActive() const {
  Lock lock(impl_->mu);
  return impl_->active;
}

void Console::Refresh() {
  Lock lock(impl_->mu);
  if (!impl_->active || impl_->suspended) return;
  DrawLocked(false);
}

// The caller holds mu. A moved or reshaped cursor is reason enough to draw, even with no cell
// changed.
void Console::DrawLocked(bool always) {
  if (!always && !impl_->dirty && impl_->cursor == impl_->drawnCursor) return;
  backend_->Draw(impl_->cells, impl_->cursor);
  impl_->dirty = false;
  impl_->drawnCursor = impl_->cursor;
}

void Console::StartClock() { impl_->clock.Start(); }

void Console::StopClock() { impl_->clock.Stop(); }

bool Console::ClockRunning() const { return impl_->clock.Running(); }

Cell Console::CellAt(int x, int y) const {
  Lock lock(impl_->mu);
  return impl_->Get(x, y);
}

void Console::SetCell(int x, int y, Cell c) {
  Lock lock(impl_->mu);
  impl_->Put(x, y, c);
}

// Changes only the selection flag and keeps character and colour. The start counts from the
// window, but the length may run past its edge.
void Console::SetSelected(int x, int y, int length, bool selected) {
  Lock lock(impl_->mu);
  Impl& s = *impl_;
  const int ay = s.window.y1 + y - 1;
  for (int ax = s.window.x1 + x - 1, k = 0; k < length; ++ax, ++k) {
    if (!s.OnScreen(ax, ay)) continue;
    Cell c = s.Get(ax, ay);
    c.selected = selected;
    s.Put(ax, ay, c);
  }
}

// Counts from the screen's edge, unlike WhereX: in a window starting at column 10, a cursor in
// column 12 gives 12 here and 3 there.
int Console::CursorX() const { return Cursor().x; }

int Console::CursorY() const { return Cursor().y; }

bool Console::CursorVisible() const { return Cursor().visible; }

CursorState Console::Cursor() const {
  Lock lock(impl_->mu);
  return impl_->cursor;
}

}  // namespace zintra
