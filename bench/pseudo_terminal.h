// The real terminal back end on a pseudo terminal, with keys typed by a
// script each time the program waits for one (keys typed earlier would be
// dropped as typed ahead), and the bytes it writes counted.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/terminal_backend.h"

namespace zintra::bench {

// The program gets the slave side; the master side is read away so that
// output never blocks, and keys are typed into it.
class PseudoTerminal {
 public:
  PseudoTerminal(int cols, int rows);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  int slave() const { return slave_; }
  void Type(const std::string& bytes);

 private:
  int master_ = -1, slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

// Key sequences as the terminal sends them.
namespace tty {
inline const std::string kDown = "\x1b[B", kUp = "\x1b[A", kRight = "\x1b[C", kLeft = "\x1b[D",
                         kPgDn = "\x1b[6~", kPgUp = "\x1b[5~", kEsc = "\x1b", kAltX = "\x1bx";
}

class ScriptedTerminal final : public Backend {
 public:
  // next: called whenever the program waits for a key, returns the key to
  // type or nothing (then no key can come any more). received: called when
  // the typed key has been read, just before the program gets it.
  struct Script {
    std::function<std::optional<std::string>()> next;
    std::function<void()> received;
  };
  ScriptedTerminal(PseudoTerminal& pty, Script script);

  int Width() const override { return inner_->Width(); }
  int Height() const override { return inner_->Height(); }
  void Enter() override { inner_->Enter(); }
  void Leave() override { inner_->Leave(); }
  void Draw(const std::vector<Cell>& cells, const CursorState& cursor) override {
    inner_->Draw(cells, cursor);
  }
  bool GetKey(Key& key, int pollMs) override;
  bool KeyWaiting() override { return inner_->KeyWaiting(); }
  void DiscardTypeAhead() override { inner_->DiscardTypeAhead(); }
  void Beep() override {}
  // Pauses for the user to read a message are not work: they are skipped.
  void SleepMs(int) override {}
  // Lines outside the screen (banner, messages) are kept, not printed.
  void PrintLine(std::string_view cp850, uint8_t) override { printed_.emplace_back(cp850); }
  bool Interactive() const override { return !ended_; }
  void PutClipboard(std::string_view) override {}
  std::string GetClipboard() override { return ""; }
  uint64_t OutputBytes() const override { return inner_->OutputBytes(); }
  const std::vector<std::string>& printed() const { return printed_; }

 private:
  PseudoTerminal& pty_;
  std::unique_ptr<TerminalBackend> inner_;
  Script script_;
  bool ended_ = false;
  std::vector<std::string> printed_;
};

}  // namespace zintra::bench
