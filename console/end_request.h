// Termination signals (SIGHUP, SIGTERM, SIGINT) ask the program to end in
// order: the handler only notes the signal; the console's key wait sees it
// and throws EndRequested, so the end sequence can still save.
//
// Closing a terminal window sends SIGHUP more than once (the shell passes
// it on to its job, the kernel sends its own), and a tool that stops a
// program may repeat its signal at once. So neither a further SIGHUP nor any
// signal within kRepeatGraceSeconds of the first cuts the end short; only a
// SIGTERM or SIGINT sent again after that ends the program at once, through
// the handler found before.
#pragma once
#include "console/screen.h"

namespace zintra {

constexpr int kRepeatGraceSeconds = 3;

struct EndRequested : NoMoreKeys {
  explicit EndRequested(int sig) : signal(sig) {}
  int signal;
};

// Installs the handlers while it lives (signals already ignored, as under
// nohup, stay ignored). One at a time.
class EndSignals {
 public:
  EndSignals();
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;
};

// The signal that asked the program to end, or 0.
int EndSignal();
// Ends the process by sig with its default action.
[[noreturn]] void DieBySignal(int sig);

}  // namespace zintra
