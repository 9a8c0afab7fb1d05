// Keeps the terminal's own modes and puts them back on every way out: the
// normal end, exit(), an exception that ends the program (abort), a crash
// or a termination signal. Also notes when the terminal's size changes.
#pragma once
#include <string_view>

namespace zintra {

class TerminalGuard {
 public:
  // Saves the modes of the terminal and installs the handlers. One guard at a time.
  TerminalGuard(int inputFd, int outputFd);
  ~TerminalGuard();  // restores the terminal, removes the handlers
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Keys byte by byte: no echo, no line editing, no signal keys, CR stays CR.
  void Raw();
  void Saved();  // the modes found at start
  // Bytes that undo full-screen mode (leave the alternate screen, show the
  // cursor, reset colours); written before the modes go back. "" outside.
  void SetRestoreSequence(std::string_view bytes);

  // Readable (for poll) once the terminal's size has changed.
  int ResizeFd() const;
  // True once after each change of size (SIGWINCH).
  bool TakeResize();
};

}  // namespace zintra
