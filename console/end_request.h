// Termination signals (SIGHUP, SIGTERM, SIGINT) ask the program to end in
// order: the handler only notes the signal; the console's key wait sees it
// and throws EndRequested, so the end sequence can still save. A second
// signal ends the program at once, through the handler found before.
#pragma once
#include "console/screen.h"

namespace zintra {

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
