#include "console/end_request.h"

#include <time.h>
#include <unistd.h>

#include <csignal>
#include <iterator>

namespace zintra {
namespace {

constexpr int kEndSignals[] = {SIGHUP, SIGTERM, SIGINT};

volatile sig_atomic_t requested = 0;
// Written and read by the handler only; the end signals are blocked while
// it runs, so it never sees a half-written value.
timespec firstAt{};
struct sigaction previous[std::size(kEndSignals)];
bool installed[std::size(kEndSignals)] = {};

timespec Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);  // async-signal-safe
  return now;
}

bool WithinGrace(const timespec& now) {
  const time_t seconds = now.tv_sec - firstAt.tv_sec;
  return seconds < kRepeatGraceSeconds || (seconds == kRepeatGraceSeconds && now.tv_nsec < firstAt.tv_nsec);
}

// Hands sig to the handler found before (which restores the terminal) or to
// the default action, once this handler returns.
void EndAtOnce(int sig) {
  for (size_t i = 0; i < std::size(kEndSignals); ++i)
    if (kEndSignals[i] == sig) sigaction(sig, &previous[i], nullptr);
  raise(sig);
}

void OnEndSignal(int sig) {
  const timespec now = Now();
  if (requested == 0) {
    requested = sig;
    firstAt = now;
    return;
  }
  if (sig == SIGHUP || WithinGrace(now)) return;  // the end sequence goes on
  EndAtOnce(sig);
}

}  // namespace

EndSignals::EndSignals() {
  requested = 0;
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (const int sig : kEndSignals) sigaddset(&action.sa_mask, sig);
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
