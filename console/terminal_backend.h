// The back end for a real terminal: ncursesw draws the cells, keys are read
// from the terminal directly and decoded (console/key_decoder.h), so that
// waiting for a key never blocks the clock's drawing. A change of the
// terminal's size (SIGWINCH) comes as ResizeKey() from GetKey.
#pragma once
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/clipboard.h"
#include "console/key_decoder.h"
#include "console/screen.h"
#include "console/terminal_guard.h"
#include "console/terminal_output.h"

struct screen;  // ncurses' SCREEN

namespace zintra {

class TerminalBackend final : public Backend {
 public:
  // The size is read from the terminal now (80x25 when it tells none).
  // Throws std::runtime_error when inputFd is no terminal.
  TerminalBackend(int inputFd = 0, int outputFd = 1);
  ~TerminalBackend() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Resized(int width, int height) override;
  void Invalidate() override;
  void Enter() override;  // throws std::runtime_error for an unknown terminal type
  void Leave() override;
  void Draw(const std::vector<Cell>& cells, const CursorState& cursor) override;
  bool GetKey(Key& key, int pollMs) override;
  bool KeyWaiting() override;
  void DiscardTypeAhead() override;
  void Beep() override;
  void SleepMs(int ms) override;
  void PrintLine(std::string_view cp850, uint8_t attr) override;
  bool Interactive() const override { return !inputEnded_; }
  // Without a clipboard tool: OSC 52 out, and in what the terminal pasted
  // with the Shift-Ins just read (PastedShiftIns()).
  void PutClipboard(std::string_view cp850) override;
  std::string GetClipboard() override;
  uint64_t OutputBytes() const override { return output_ ? output_->Bytes() : 0; }

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  void StartCurses();
  void AddTerminfoKeys();
  std::string RestoreSequence() const;
  // Modes this program switches on in full-screen mode (extended keys,
  // bracketed paste), and what switches them off again with the scroll region
  // set to the whole screen.
  static std::string ModesOn();
  std::string ModesOff() const;
  // Measures the terminal; true when its size differs from the one known.
  bool MeasureSize();
  // Brings ncurses to the size of the cells handed to Draw.
  void FollowDrawSize();
  // Waits up to pollMs (< 0: as long as input can come) for a complete key.
  bool Collect(int pollMs);
  bool ReadInput(int waitMs);  // false when nothing came within waitMs
  void TakeKeys(bool flush);
  void PutCell(int x, int y, Cell c);
  short PairFor(int fg, int bg);

  const int inputFd_, outputFd_;
  int width_ = 80, height_ = 25;
  TerminalGuard guard_;
  KeyDecoder decoder_;
  std::deque<Key> ready_;
  std::deque<std::string> pastes_;  // the text of each PastedShiftIns() in ready_
  std::optional<std::string> pasted_;  // of the key read last
  TimePoint lastByte_{};
  bool inputEnded_ = false;
  bool resizePending_ = false;
  int drawWidth_ = 80, drawHeight_ = 25;  // of the cells handed to Draw
  int cursesWidth_ = 0, cursesHeight_ = 0;
  SystemClipboard clipboard_;

  std::mutex outputMutex_;  // ncurses' drawing and the clipboard sequence
  std::unique_ptr<CountedOutput> output_;
  screen* screen_ = nullptr;
  FILE* cursesInput_ = nullptr;
  bool entered_ = false;
  bool repaint_ = true;
  bool utf8_ = true;  // the locale's character set, taken at the start of curses
  std::vector<Cell> shown_;
  CursorState shownCursor_;
  int shownCursorMode_ = -1;  // curs_set value last used
  std::unordered_map<int, short> pairs_;  // colour pair of foreground * 256 + background
  int nextPair_ = 1;
};

// The terminal back end when standard input and output are terminals,
// otherwise a headless one without keys (80x25) that prints to standard output.
// Throws UnusableTerminal (console/terminal_check.h) for a terminal that
// cannot show the screen.
std::unique_ptr<Backend> MakeDefaultBackend();

}  // namespace zintra
