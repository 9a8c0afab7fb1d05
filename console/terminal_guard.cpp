/*
 * Puts the terminal back through one routine, RestoreTerminal, shared by the destructor, exit()
 * and the handler for fatal signals. The state lives in the file-wide g because a signal handler
 * is handed no object, which is also why only one guard can exist at a time. The constructor saves
 * the modes before it installs a handler; Raw and SetRestoreSequence then note what has to be
 * undone. A change of size takes its own path: OnResize sets a flag and writes a byte into a pipe,
 * and TakeResize collects both.
 */
#include "console/terminal_guard.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace zintra {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
                                 SIGTERM, SIGINT, SIGHUP, SIGQUIT};
// Left to themselves, ncurses would install its own handlers for these.
constexpr int kQuietSignals[] = {SIGTSTP};

// Everything the signal handler needs, in plain memory.
struct GuardState {
  // -1 while no guard is installed; RestoreTerminal then does nothing, as at exit() after the
  // guard is gone.
  int inputFd = -1;
  int outputFd = -1;
  termios saved{};
  volatile sig_atomic_t rawActive = 0;
  char sequence[512];
  volatile sig_atomic_t sequenceLength = 0;
  struct sigaction oldFatal[sizeof kFatalSignals / sizeof kFatalSignals[0]];
  struct sigaction oldQuiet[sizeof kQuietSignals / sizeof kQuietSignals[0]];
  struct sigaction oldResize;
  volatile sig_atomic_t resized = 0;
  int resizeRead = -1, resizeWrite = -1;  // wakes a poll for keys
};
GuardState g;
bool atExitRegistered = false;

// Also runs inside a signal handler, so it keeps to async-signal-safe calls. Clearing the length
// and rawActive makes a second call do nothing.
void RestoreTerminal() {
  if (g.inputFd < 0) return;
  if (g.sequenceLength > 0) {
    ssize_t ignored = write(g.outputFd, g.sequence, static_cast<size_t>(g.sequenceLength));
    (void)ignored;
    g.sequenceLength = 0;
  }
  if (g.rawActive) {
    tcsetattr(g.inputFd, TCSANOW, &g.saved);
    g.rawActive = 0;
  }
}

void OnFatalSignal(int sig) {
  RestoreTerminal();
  // SA_RESETHAND has put back the default action; let it end the process.
  raise(sig);
}

void OnQuietSignal(int) {}

void OnResize(int) {
  // The interrupted code may be about to read errno, which write can change.
  const int saved = errno;
  g.resized = 1;
  char byte = 1;
  ssize_t ignored = write(g.resizeWrite, &byte, 1);  // a full pipe wakes the poll as well
  (void)ignored;
  errno = saved;
}

}  // namespace

TerminalGuard::TerminalGuard(int inputFd, int outputFd) {
  if (g.inputFd >= 0) throw std::logic_error("a terminal guard is already installed");
  if (tcgetattr(inputFd, &g.saved) != 0) throw std::runtime_error("standard input is no terminal");
  g.inputFd = inputFd;
  g.outputFd = outputFd;
  g.rawActive = 0;
  g.sequenceLength = 0;

  struct sigaction fatal {};
  fatal.sa_handler = OnFatalSignal;
  // SA_RESETHAND lets the raise in OnFatalSignal reach the default action; SA_NODEFER keeps the
  // signal unblocked, so that it takes effect at once.
  fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&fatal.sa_mask);
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &fatal, &g.oldFatal[i]);
  struct sigaction quiet {};
  quiet.sa_handler = OnQuietSignal;
  quiet.sa_flags = SA_RESTART;
  sigemptyset(&quiet.sa_mask);
  for (size_t i = 0; i < std::size(kQuietSignals); ++i) sigaction(kQuietSignals[i], &quiet, &g.oldQuiet[i]);
  int fds[2];
  // Non-blocking at both ends: OnResize must not hang on a full pipe, and the loop in TakeResize
  // has to end at an empty one. The pipe must exist before the SIGWINCH handler that writes to it.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe failed");
  g.resizeRead = fds[0];
  g.resizeWrite = fds[1];
  g.resized = 0;
  struct sigaction resize {};
  resize.sa_handler = OnResize;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, &g.oldResize);
  // atexit cannot be undone, so a later guard must not register again.
  if (!atExitRegistered) {
    std::atexit(RestoreTerminal);
    atExitRegistered = true;
  }
}

TerminalGuard::~TerminalGuard() {
  RestoreTerminal();
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &g.oldFatal[i], nullptr);
  for (size_t i = 0; i < std::size(kQuietSignals); ++i) sigaction(kQuietSignals[i], &g.oldQuiet[i], nullptr);
  sigaction(SIGWINCH, &g.oldResize, nullptr);
  close(g.resizeRead);
  close(g.resizeWrite);
  g.resizeRead = g.resizeWrite = -1;
  g.inputFd = -1;
}

int TerminalGuard::ResizeFd() const { return g.resizeRead; }

bool TerminalGuard::TakeResize() {
  char buffer[64];
  // Emptied before the flag is looked at: a signal in between leaves its byte behind and wakes the
  // next poll. Several signals before one call count as one change.
  while (read(g.resizeRead, buffer, sizeof buffer) > 0) {
  }
  if (!g.resized) return false;
  g.resized = 0;
  return true;
}

void TerminalGuard::Raw() {
  termios raw = g.saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | BRKINT | INPCK | PARMRK);
  raw.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Set before the modes change, so that a signal in between still puts them back; Saved clears it
  // only afterwards for the same reason.
  g.rawActive = 1;
  tcsetattr(g.inputFd, TCSANOW, &raw);
}

void TerminalGuard::Saved() {
  tcsetattr(g.inputFd, TCSANOW, &g.saved);
  g.rawActive = 0;
}

void TerminalGuard::SetRestoreSequence(std::string_view bytes) {
  // Zero during the copy, so that a signal in between never writes a half-changed sequence.
  g.sequenceLength = 0;
  size_t n = std::min(bytes.size(), sizeof g.sequence);
  std::memcpy(g.sequence, bytes.data(), n);
  g.sequenceLength = static_cast<sig_atomic_t>(n);
}

}  // namespace zintra
