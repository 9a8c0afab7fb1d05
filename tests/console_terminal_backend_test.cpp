// The terminal back end in this process, on a pseudo terminal whose other
// end the test reads.
#include "console/terminal_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace zintra {
namespace {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    reader_ = std::thread([this] {
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        char buffer[4096];
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.append(buffer, static_cast<size_t>(n));
      }
    });
  }
  ~PseudoTerminal() {
    stop_ = true;
    reader_.join();
    close(slave_);
    close(master_);
  }
  int slave() const { return slave_; }
  std::string Seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string seen_;
  std::thread reader_;
};

TEST(TerminalBackend, DrawsOnlyTheCellsThatChangedAndCountsTheBytes) {
  const char* oldTerm = std::getenv("TERM");
  std::string savedTerm = oldTerm ? oldTerm : "";
  setenv("TERM", "xterm-256color", 1);
  PseudoTerminal pty;
  {
    auto backend = std::make_unique<TerminalBackend>(pty.slave(), pty.slave());
    TerminalBackend* terminal = backend.get();
    Console con(std::move(backend));
    EXPECT_EQ(con.ScreenWidth(), 80);
    EXPECT_EQ(con.ScreenHeight(), 25);
    EXPECT_EQ(terminal->OutputBytes(), 0u);

    con.BeginScreen();
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) con.SetCell(x, y, Cell{static_cast<uint8_t>('a' + (x + y) % 26), 0x1F});
    con.Refresh();
    const uint64_t full = terminal->OutputBytes();
    EXPECT_GT(full, 2000u);

    con.WriteAbs(40, 12, "\x84", 0x1F);
    con.Refresh();
    const uint64_t one = terminal->OutputBytes() - full;
    EXPECT_GT(one, 0u);
    EXPECT_LT(one, 80u);
    con.Refresh();  // nothing changed: nothing is written
    EXPECT_EQ(terminal->OutputBytes() - full, one);
    con.EndScreen();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::string seen = pty.Seen();
  EXPECT_NE(seen.find("\xC3\xA4"), std::string::npos);  // the CP850 "ä" in UTF-8
  EXPECT_NE(seen.find("\x1b[?1049l"), std::string::npos);  // the alternate screen left again
  if (oldTerm)
    setenv("TERM", savedTerm.c_str(), 1);
  else
    unsetenv("TERM");
}

}  // namespace
}  // namespace zintra
