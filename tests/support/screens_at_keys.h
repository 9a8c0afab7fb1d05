// A headless back end that keeps a copy of the screen each time the program
// waits for a key, so that a test can look at windows that close again
// before the function under test returns. Start the screen (BeginScreen)
// so that the console hands its cells over.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "console/headless.h"

namespace zintra::test {

class ScreensAtKeys final : public Backend {
 public:
  ScreensAtKeys(int width = 80, int height = 25);

  HeadlessBackend& script() { return *inner_; }
  size_t Count() const { return screens_.size(); }
  // Text and attribute at absolute (x, y) of the screen shown at key wait n (0-based).
  std::string Text(size_t n, int x, int y, int length) const;
  uint8_t Attr(size_t n, int x, int y) const;

  int Width() const override { return inner_->Width(); }
  int Height() const override { return inner_->Height(); }
  void Enter() override { inner_->Enter(); }
  void Leave() override { inner_->Leave(); }
  void Draw(const std::vector<Cell>& cells, const CursorState& cursor) override;
  bool GetKey(Key& key, int pollMs) override;
  bool KeyWaiting() override { return inner_->KeyWaiting(); }
  void DiscardTypeAhead() override { inner_->DiscardTypeAhead(); }
  void Beep() override { inner_->Beep(); }
  void SleepMs(int ms) override { inner_->SleepMs(ms); }
  void PrintLine(std::string_view cp850, uint8_t attr) override { inner_->PrintLine(cp850, attr); }
  bool Interactive() const override { return inner_->Interactive(); }
  void PutClipboard(std::string_view cp850) override { inner_->PutClipboard(cp850); }
  std::string GetClipboard() override { return inner_->GetClipboard(); }

 private:
  std::unique_ptr<HeadlessBackend> inner_;
  std::vector<Cell> shown_;
  std::vector<std::vector<Cell>> screens_;
};

}  // namespace zintra::test
