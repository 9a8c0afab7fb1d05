// The console: a cell model (CP850 character + PC attribute per cell), the
// current window, cursor, the stack of pop-up windows, keys and the clock.
// A back end (terminal or headless) shows the cells and delivers the keys.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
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
  // Shows the cells that changed; cursor at absolute (x, y), visible or not.
  virtual void Draw(const std::vector<Cell>& cells, int cursorX, int cursorY,
                    bool cursorVisible, bool insertShape) = 0;
  // Waits for a key; pollMs < 0 waits for ever; false on time-out.
  virtual bool GetKey(Key& key, int pollMs) = 0;
  virtual void Beep() = 0;
  virtual void SleepMs(int ms) = 0;
  // Plain text line on standard output (before or after the screen), in a PC colour.
  virtual void PrintLine(std::string_view cp850, uint8_t attr) = 0;
  virtual bool Interactive() const = 0;  // a key can come
};

class Console {
 public:
  explicit Console(std::unique_ptr<Backend> backend);
  ~Console();

  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  Backend& backend() { return *backend_; }

  // Output; none moves the cursor.
  void WriteAt(int x, int y, std::string_view text, uint8_t attr);
  void WriteAbs(int x, int y, std::string_view text, uint8_t attr);
  void WriteCentered(int y, std::string_view text, uint8_t attr);
  void WriteHot(int x, int y, std::string_view text, uint8_t hiAttr);
  std::string ReadScreen(int x, int y, int length) const;
  void DrawFrame(int style, int x1, int y1, int x2, int y2);
  void OpenWindow(int x1, int y1, int x2, int y2, uint8_t attr, std::string_view title);
  void OpenCenteredWindow(int width, int height, int top, uint8_t attr, std::string_view title);
  void CloseWindow();
  int OpenWindows() const;
  void HideCursor();
  void ShowCursor();
  void SetCursorShape(int first, int last);
  bool ShiftPressed() const;

  // Plain console services on the current window.
  void SetWindow(int x1, int y1, int x2, int y2);
  const Rect& CurrentWindow() const;
  void GotoXY(int x, int y);  // relative to the current window
  int WhereX() const;
  int WhereY() const;
  void Write(std::string_view text);  // at the cursor; 8 moves one cell left
  void ClrScr();
  void InsLine();
  void DelLine();
  void SetTextColor(uint8_t attr);
  uint8_t TextColor() const;

  // Keys.
  Key ReadKey();
  bool KeyPressed();
  void DiscardTypeAhead();
  void WaitKey();     // waits for one key and discards it and any others
  void ErrorBeep();
  void PauseMessage();  // 1.5 s

  // Line on standard output (banner and start messages).
  void PrintLine(std::string_view cp850, uint8_t attr = 0x07);

  // Full-screen mode; Suspend hands the terminal to another program.
  void BeginScreen();
  void EndScreen();
  void Suspend();
  void Resume();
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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Backend> backend_;
  int width_ = 80, height_ = 25;
};

}  // namespace zintra
