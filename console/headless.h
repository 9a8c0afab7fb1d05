// A back end without a terminal. Tests feed it keys and read the console's
// cells; a run without a terminal uses it with no keys.
//
// Keys are a script: each key is handed out when the program reads one, so
// nothing counts as typed ahead (DiscardTypeAhead keeps the script). When the
// script is used up, ReadKey throws NoMoreKeys and WaitKey returns at once,
// so a driven program always ends. PauseMessage does not sleep; beeps and
// sleeps are counted.
#pragma once
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace zintra {

class HeadlessBackend final : public Backend {
 public:
  // printToStdout: PrintLine goes to standard output (a run without a
  // terminal); otherwise the lines are only kept for Printed().
  HeadlessBackend(int width, int height, bool printToStdout = false);

  void PushKey(Key key);
  void PushKeys(std::initializer_list<Key> keys);
  void PushText(std::string_view cp850);  // one character key per byte
  // The terminal takes this size when the program reads this point of the
  // script; the program gets ResizeKey() then.
  void PushResize(int width, int height);
  size_t KeysLeft() const;

  // What the console last handed over to be shown, and how often.
  std::vector<Cell> DrawnCells() const;
  CursorState DrawnCursor() const;
  int Draws() const;
  // What was shown when the program asked for its n-th key (from 0), also
  // the asks that found the script used up; and how many asks there were.
  std::vector<Cell> ShownAtKey(size_t n) const;
  size_t KeyRequests() const;

  std::vector<std::string> Printed() const;
  int Beeps() const;
  long SleptMs() const;
  std::string Clipboard() const;
  void SetClipboard(std::string cp850);

  int Width() const override;
  int Height() const override;
  void Enter() override {}
  void Leave() override {}
  void Draw(const std::vector<Cell>& cells, const CursorState& cursor) override;
  bool GetKey(Key& key, int pollMs) override;
  bool KeyWaiting() override;
  void DiscardTypeAhead() override {}
  void PutBack(Key key) override;  // the script's next key
  void Beep() override;
  void SleepMs(int ms) override;
  void PrintLine(std::string_view cp850, uint8_t attr) override;
  bool Interactive() const override;
  void PutClipboard(std::string_view cp850) override;
  std::string GetClipboard() override;

 private:
  int width_, height_;
  const bool printToStdout_;
  mutable std::mutex mutex_;
  std::deque<Key> keys_;
  std::deque<std::pair<int, int>> sizes_;  // one for each ResizeKey() in keys_
  std::vector<Cell> drawnCells_;
  CursorState drawnCursor_;
  int draws_ = 0;
  std::vector<std::vector<Cell>> shownAtKey_;
  std::vector<std::string> printed_;
  int beeps_ = 0;
  long sleptMs_ = 0;
  std::string clipboard_;
};

std::unique_ptr<HeadlessBackend> MakeHeadlessBackend(int width = 80, int height = 25);
// The console's back end when it is a headless one, else nullptr.
HeadlessBackend* AsHeadless(Console& con);

}  // namespace zintra
