// A private tmux server for end-to-end tests of terminal programs: one pane
// of a given size running a command, keys sent with send-keys, the screen
// read back with capture-pane (characters and PC colours).
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <chrono>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace zintra::test {

// One cell of the pane: its character and the PC attribute of its colours.
struct PaneCell {
  char32_t ch = U' ';
  uint8_t attr = 0x07;
  bool reverse = false;  // shown in reverse video
};
using PaneScreen = std::vector<std::vector<PaneCell>>;
// Reads the output of "capture-pane -p -e" (SGR colours, 8 or 16 colours,
// bold as bright, the 256-colour indices of the PC palette, reverse video)
// into rows of cells.
PaneScreen ParseCapture(const std::string& capture);

class TmuxSession {
 public:
  static bool Available();  // tmux is on PATH

  // Starts the server with the pane running command; TERM in the pane is term.
  // Extended keys are on, so a program that asks for them gets them.
  TmuxSession(const std::vector<std::string>& command, const std::string& term, int width = 80,
              int height = 25);
  ~TmuxSession();  // kills the server
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::string& socket() const { return socket_; }
  void SendKey(const std::string& keyName);  // a tmux key name: M-x, C-Right, S-IC ...
  void SendText(const std::string& utf8);    // literally
  PaneScreen Screen() const;
  // The rows of "capture-pane -p -e" as they stand, escape sequences included.
  std::vector<std::string> RawRows() const;
  void Resize(int width, int height);
  // The characters of pane row y (1-based) in CP850, '?' where CP850 has none.
  std::string Row(int y) const;
  // The process the pane runs (the command given).
  pid_t PanePid() const;
  // Closes the pane as closing a terminal window does: its processes get SIGHUP.
  void ClosePane();
  // Polls until done() holds; false after timeoutMs.
  bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) const;
  // Sends the key and waits until the pane below row fromRow-1 shows its
  // effect (the top row holds a running clock); false when nothing changed.
  bool SendKeyAndWaitForChange(const std::string& keyName, int fromRow = 2, int timeoutMs = 5000);
  // Closes the window, or ends the whole tmux server, as closing a terminal
  // window does: the pane's terminal hangs up.
  void KillWindow();
  void KillServer();

  // Whether a program in the pane is ready for its next key, seen from
  // outside: its main thread sits in the poll of its key wait (the terminal
  // and the resize pipe), has read since `readsBefore` (ReadsOf before the
  // key was sent; -1: whatever it read) and stays so, the pane unchanged,
  // for a moment: long enough for an Esc to be taken as Esc and for the
  // screen's output to reach the pane. False after timeoutMs.
  bool WaitUntilReadyForKey(pid_t program, long readsBefore = -1, int timeoutMs = 10000) const;
  // True once the pane stayed unchanged for a while before `end`.
  bool PaneSettles(std::chrono::steady_clock::time_point end) const;
  // Sends the key and waits until the program has taken it and is ready for
  // the next; not for a key that ends the program.
  bool SendKeyWhenTaken(pid_t program, const std::string& keyName, int timeoutMs = 10000);
  // The number of reads of the program's main thread so far; -1 once it is gone.
  static long ReadsOf(pid_t program);

 private:
  std::vector<std::string> Tmux(std::vector<std::string> args, bool capture = true) const;
  std::string dir_;
  std::string socket_;
};

// The character of cell (x, y) of a parsed screen, 1-based; blank outside.
PaneCell CellOf(const PaneScreen& screen, int x, int y);

}  // namespace zintra::test
