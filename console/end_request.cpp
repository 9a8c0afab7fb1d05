/*
 * A handler notes the first end signal in requested, which EndSignal reports; a second one, even a
 * different signal, puts back the handler found before and is raised again. The arrays run
 * parallel to kEndSignals, and previous[i] counts only where installed[i] is true. Destroying
 * EndSignals leaves requested as it is, so EndSignal still answers afterwards.
 */
#include "console/end_request.h"

#include <unistd.h>

#include <csignal>
#include <iterator>

namespace zintra {
namespace {

constexpr int kEndSignals[] = {SIGHUP, SIGTERM, SIGINT};

volatile sig_atomic_t requested = 0;
struct sigaction previous[std::size(kEndSignals)];
bool installed[std::size(kEndSignals)] = {};

void OnEndSignal(int sig) {
  if (requested == 0) {
    requested = sig;
    return;
  }
  // The second one: the handler found before (which restores the terminal)
  // or the default action takes it once this handler returns.
  for (size_t i = 0; i < std::size(kEndSignals); ++i) {
    if (kEndSignals[i] != sig) continue;
    sigaction(sig, &previous[i], nullptr);
  }
  // sig is blocked while its own handler runs, so this one stays pending until the return.
  raise(sig);
}

}  // namespace

EndSignals::EndSignals() {
  requested = 0;
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kEndSignals); ++i) {
    struct sigaction found {};
    sigaction(kEndSignals[i], nullptr, &found);
    installed[i] = found.sa_handler != SIG_IGN;
    if (installed[i]) sigaction(kEndSignals[i], &action, &previous[i]);
  }
}

EndSignals::~EndSignals() {
  for (size_t i = 0; i < std::size(kEndSignals); ++i)
    if (installed[i]) sigaction(kEndSignals[i], &previous[i], nullptr);
}

int EndSignal() { return requested; }

void DieBySignal(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  // A blocked signal would only stay pending, and the process would end by _exit instead.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  // Reached only if the signal did not end the process; SIGTERM (15) gives 143.
  _exit(128 + sig);
}

}  // namespace zintra
