// The back end for a real terminal: ncursesw draws the cells, keys are read
// from the terminal directly and decoded (console/key_decoder.h), so that
// waiting for a key never blocks the clock's drawing.
#pragma once
#include <array>
#include <chrono>
#include <deque>
#include <memory>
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
  void PutClipboard(std::string_view cp850) override { clipboard_.Put(cp850); }
  std::string GetClipboard() override { return clipboard_.Get(); }
  uint64_t OutputBytes() const override { return output_ ? output_->Bytes() : 0; }

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  void StartCurses();
  void AddTerminfoKeys();
  std::string RestoreSequence() const;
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
  TimePoint lastByte_{};
  bool inputEnded_ = false;
  SystemClipboard clipboard_;

  std::unique_ptr<CountedOutput> output_;
  screen* screen_ = nullptr;
  FILE* cursesInput_ = nullptr;
  bool entered_ = false;
  bool repaint_ = true;
  std::vector<Cell> shown_;
  CursorState shownCursor_;
  int shownCursorMode_ = -1;  // curs_set value last used
  std::array<short, 256> pairs_{};
  int nextPair_ = 1;
};

// The terminal back end when standard input and output are terminals,
// otherwise a headless one without keys (80x25) that prints to standard output.
std::unique_ptr<Backend> MakeDefaultBackend();

}  // namespace zintra
