// The console: a cell model (CP850 character + PC attribute per cell), the
// current window, cursor, the stack of pop-up windows, keys and the clock.
// A back end (terminal or headless) shows the cells and delivers the keys.
//
// One mutex guards the cells and the back end's drawing, so the clock
// thread and the main thread never draw at once. Key waits do not hold it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keys.h"

namespace zintra {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  // Part of a selection (the bar, the field being edited): where the
  // terminal has no colours, these cells and only these are shown reversed.
  bool selected = false;
  // A plot cell: ch holds the eight dots of a 2x4 braille cell (bit 0 the
  // top left dot, as Unicode numbers them), not a CP850 character.
  bool plot = false;
  bool operator==(const Cell&) const = default;
};

struct Rect {
  int x1 = 1, y1 = 1, x2 = 80, y2 = 25;
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
};

// How a pop-up window was opened: centred ones are centred again when the
// screen's size changes.
struct WindowPlacement {
  bool centred = false;
  int width = 0, height = 0, top = 0;
};

// Cursor at absolute (x, y); shape as first and last scan line in percent.
struct CursorState {
  int x = 1, y = 1;
  bool visible = true;
  int first = 80, last = 90;
  bool operator==(const CursorState&) const = default;
};

// Thrown by ReadKey when no key can come any more: the headless back end's
// script is used up, or the terminal has gone.
struct NoMoreKeys : std::runtime_error {
  NoMoreKeys() : std::runtime_error("no more keys can come") {}
};

// Thrown by the key reads when Alt-X was pressed while the terminal was too
// small for the screen's layout: the one key that still works there ends the
// program, as Alt-X does on the screen itself.
struct EndKeyWhileTooSmall : NoMoreKeys {};

// Thrown while a screen layout is set (SetScreenLayout): by OpenWindow for a
// window that does not fit on the screen, and by the key reads when the
// terminal became too small for the windows that were open; those are closed
// then. The size is the smallest screen on which it would fit.
struct WindowDoesNotFit : std::runtime_error {
  WindowDoesNotFit(int w, int h) : std::runtime_error("window does not fit"), width(w), height(h) {}
  int width, height;
};

// What the console needs from the outside world.
class Backend {
 public:
  virtual ~Backend() = default;
  // The terminal's size as last measured; GetKey reports a change with
  // ResizeKey().
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // The cells handed to Draw have this size from now on.
  virtual void Resized(int /*width*/, int /*height*/) {}
  // The next Draw repaints the whole terminal, not only what changed.
  virtual void Invalidate() {}
  // Takes over the terminal (full-screen mode) / hands it back.
  virtual void Enter() = 0;
  virtual void Leave() = 0;
  // Shows the cells that changed since the last call, and the cursor.
  virtual void Draw(const std::vector<Cell>& cells, const CursorState& cursor) = 0;
  // Waits for a key; pollMs < 0 waits as long as a key can still come.
  // False on time-out or when no key can come.
  virtual bool GetKey(Key& key, int pollMs) = 0;
  virtual bool KeyWaiting() = 0;
  virtual void DiscardTypeAhead() = 0;
  // A key read before its time, handed back to come first; a terminal
  // drops it like any key typed ahead.
  virtual void PutBack(Key) {}
  virtual void Beep() = 0;
  virtual void SleepMs(int ms) = 0;
  // Plain text line on standard output (before or after the screen), in a PC colour.
  virtual void PrintLine(std::string_view cp850, uint8_t attr) = 0;
  virtual bool Interactive() const = 0;  // a key can come
  // The system clipboard: plain CP850 text; "" when there is none.
  virtual void PutClipboard(std::string_view cp850) = 0;
  virtual std::string GetClipboard() = 0;
  // Bytes written to the terminal so far (0 without one).
  virtual uint64_t OutputBytes() const { return 0; }
};

class Console {
 public:
  explicit Console(std::unique_ptr<Backend> backend);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  Backend& backend() { return *backend_; }

  // Output; none moves the cursor. Text beyond the screen's right edge is cut.
  void WriteAt(int x, int y, std::string_view text, uint8_t attr);
  void WriteAbs(int x, int y, std::string_view text, uint8_t attr);
  void WriteCentered(int y, std::string_view text, uint8_t attr);
  void WriteHot(int x, int y, std::string_view text, uint8_t hiAttr);
  std::string ReadScreen(int x, int y, int length) const;  // blanks outside the screen
  void DrawFrame(int style, int x1, int y1, int x2, int y2);  // 1 single, 3 double
  void OpenWindow(int x1, int y1, int x2, int y2, uint8_t attr, std::string_view title);
  // While a screen layout is set, a window that does not fit throws
  // WindowDoesNotFit and changes nothing.
  void OpenCenteredWindow(int width, int height, int top, uint8_t attr, std::string_view title);
  void CloseWindow();
  int OpenWindows() const;
  void HideCursor();
  void ShowCursor();
  void SetCursorShape(int first, int last);
  // A terminal cannot tell; Shift-Ins arrives as a key of its own (ShiftIns()).
  bool ShiftPressed() const { return false; }

  // Plain console services on the current window.
  void SetWindow(int x1, int y1, int x2, int y2);  // also homes the cursor
  Rect CurrentWindow() const;
  void GotoXY(int x, int y);  // relative to the current window
  int WhereX() const;
  int WhereY() const;
  // At the cursor in the text colour; 8 moves one cell left; wraps at the
  // window's right edge and scrolls at its bottom.
  void Write(std::string_view text);
  void ClrScr();
  void InsLine();
  void DelLine();
  void SetTextColor(uint8_t attr);
  uint8_t TextColor() const;

  // The whole screen's layout, for a terminal whose size changes. rebuild
  // draws the whole screen anew at ScreenWidth x ScreenHeight with no window
  // open; after it, the open windows are put back (centred ones centred on
  // the new screen). Below minWidth x minHeight the screen shows only the
  // line "Fenster zu klein: mindestens WxH - Alt-X beendet" until the
  // terminal is larger; Alt-X there throws EndKeyWhileTooSmall.
  void SetScreenLayout(int minWidth, int minHeight, std::function<void()> rebuild);
  void ClearScreenLayout();
  // The "Fenster zu klein" line for a window that did not fit, centred on
  // the screen, until a key comes or the size changes.
  void ShowTooSmall(const WindowDoesNotFit& e);

  // Keys. ReadKey draws what is pending first, waits without holding the
  // lock and throws NoMoreKeys when no key can come, EndRequested
  // (console/end_request.h) once a termination signal came. A change of the
  // terminal's size and Ctrl-L (repaint everything) are handled here and
  // never reach the caller.
  Key ReadKey();
  bool KeyPressed();
  void DiscardTypeAhead();
  // Hands a key read too early back to the back end (see Backend::PutBack).
  void PutBack(Key key);
  // Discards typed-ahead keys, waits for one key and returns it; returns
  // Key{} at once without input.
  Key WaitKey();
  void ErrorBeep();
  void PauseMessage();  // 1.5 s

  // The system clipboard of the back end.
  void PutClipboard(std::string_view cp850);
  std::string GetClipboard();

  // Line on standard output (banner and start messages). Lines printed while
  // the screen is shown come out when it ends.
  void PrintLine(std::string_view cp850, uint8_t attr = 0x07);

  // Full-screen mode; Suspend hands the terminal to another program (stop
  // the clock first), Resume takes it back and redraws everything.
  void BeginScreen();
  void EndScreen();  // stops the clock
  void Suspend();
  void Resume();
  bool ScreenActive() const;
  void Refresh();  // draws what changed

  void StartClock();
  void StopClock();
  bool ClockRunning() const;

  // Absolute cell, for tests and for ToggleBar.
  Cell CellAt(int x, int y) const;
  void SetCell(int x, int y, Cell c);
  // Marks length cells from (x, y) of the current window as selected or not.
  void SetSelected(int x, int y, int length, bool selected);
  int CursorX() const;  // absolute
  int CursorY() const;
  bool CursorVisible() const;
  CursorState Cursor() const;

 private:
  // Hands the cells to the back end (with the lock held); unless always,
  // only when something changed since the last time.
  void DrawLocked(bool always);
  // A key from the back end, false when none can come; with layout set, a
  // size change and Ctrl-L are dealt with first.
  bool NextKey(Key& key);
  void OpenPlacedWindow(Rect corners, const WindowPlacement& placement, uint8_t attr, std::string_view title);
  WindowDoesNotFit NotFitting(const Rect& corners, const WindowPlacement& placement) const;
  // Takes the back end's new size: windows lifted off, screen rebuilt,
  // windows put back; throws WindowDoesNotFit when they no longer fit.
  void Relayout();
  // The cell model takes the back end's size (with the lock held).
  void TakeBackendSize();
  bool TooSmallForLayout() const;
  // Shows the too-small line until the terminal has the layout's size.
  void WaitForRoom();
  void Repaint();
  // False when no key can come; throws EndRequested after a termination signal.
  bool WaitForKey(Key& key);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Backend> backend_;
  int width_ = 80, height_ = 25;
  int minWidth_ = 0, minHeight_ = 0;
  std::function<void()> rebuild_;
};

// Sets a screen layout for the lifetime of the object.
class ScreenLayoutScope {
 public:
  ScreenLayoutScope(Console& con, int minWidth, int minHeight, std::function<void()> rebuild) : con_(con) {
    con_.SetScreenLayout(minWidth, minHeight, std::move(rebuild));
  }
  ~ScreenLayoutScope() { con_.ClearScreenLayout(); }
  ScreenLayoutScope(const ScreenLayoutScope&) = delete;
  ScreenLayoutScope& operator=(const ScreenLayoutScope&) = delete;

 private:
  Console& con_;
};

}  // namespace zintra
