// The console: a cell model (CP850 character + PC attribute per cell), the
// current window, cursor, the stack of pop-up windows, keys and the clock.
// A back end (terminal or headless) shows the cells and delivers the keys.
//
// One mutex guards the cells and the back end's drawing, so the clock
// thread and the main thread never draw at once. Key waits do not hold it.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace zintra {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

struct Rect {
  int x1 = 1, y1 = 1, x2 = 80, y2 = 25;
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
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

// What the console needs from the outside world.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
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

  // Keys. ReadKey draws what is pending first, waits without holding the
  // lock and throws NoMoreKeys when no key can come, EndRequested
  // (console/end_request.h) once a termination signal came.
  Key ReadKey();
  bool KeyPressed();
  void DiscardTypeAhead();
  void WaitKey();  // discards typed-ahead keys, waits for one key; returns at once without input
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
  int CursorX() const;  // absolute
  int CursorY() const;
  bool CursorVisible() const;
  CursorState Cursor() const;

 private:
  // Hands the cells to the back end (with the lock held); unless always,
  // only when something changed since the last time.
  void DrawLocked(bool always);
  // False when no key can come; throws EndRequested after a termination signal.
  bool WaitForKey(Key& key);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Backend> backend_;
  int width_ = 80, height_ = 25;
};

}  // namespace zintra
