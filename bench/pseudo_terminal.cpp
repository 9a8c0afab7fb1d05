/*
 * Runs the real terminal back end inside the benchmark without a screen. A thread drains the
 * master side, while each wait for a key asks the script, types its bytes into the master and lets
 * the back end read them from the slave as if a user had pressed them.
 */
#include "bench/pseudo_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace zintra::bench {

PseudoTerminal::PseudoTerminal(int cols, int rows) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error("no pseudo terminal");
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave_ < 0) throw std::runtime_error("cannot open the pseudo terminal");
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(cols);
  ws.ws_row = static_cast<unsigned short>(rows);
  ioctl(slave_, TIOCSWINSZ, &ws);
  // Started last: if a step above threw with the thread already running, destroying the joinable
  // std::thread would end the process.
  reader_ = std::thread([this] {
    char buf[4096];
    while (!stop_ && read(master_, buf, sizeof buf) > 0) {
    }
  });
}

PseudoTerminal::~PseudoTerminal() {
  stop_ = true;
  close(slave_);  // ends the reader's read
  reader_.join();
  close(master_);
}

void PseudoTerminal::Type(const std::string& bytes) {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot type into the pseudo terminal");
}

ScriptedTerminal::ScriptedTerminal(PseudoTerminal& pty, Script script)
    : pty_(pty),
      inner_(std::make_unique<TerminalBackend>(pty.slave(), pty.slave())),
      script_(std::move(script)) {}

bool ScriptedTerminal::GetKey(Key& key, int pollMs) {
  // Once the script has run out, next is not asked again and Interactive() stays false.
  if (ended_) return false;
  std::optional<std::string> bytes = script_.next();
  if (!bytes) {
    ended_ = true;
    return false;
  }
  pty_.Type(*bytes);
  const bool got = inner_->GetKey(key, pollMs);
  // Called even when the back end returned no key in time.
  script_.received();
  return got;
}

}  // namespace zintra::bench
