// The terminal back end in this process, on a pseudo terminal whose other
// end the test reads.
#include "console/terminal_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <thread>

namespace zintra {
namespace {

// Gives the back end the slave side as its terminal while a thread collects what arrives at the
// master side. The constant reading matters: once the terminal's buffer was full, the back end's
// writes would block.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    winsize size{};
    // TerminalBackend takes its screen size from the terminal, so these are the 80 by 25 that the
    // first test expects of Console.
    size.ws_col = 80;
    size.ws_row = 25;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    reader_ = std::thread([this] {
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        // Waiting at most 20 ms lets the loop look at stop_ again. A plain blocking read could
        // keep the destructor waiting in join.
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
    // The thread must have ended before the descriptors are closed, since it polls and reads
    // master_ until then.
    stop_ = true;
    reader_.join();
    close(slave_);
    close(master_);
  }
  int slave() const { return slave_; }
  // Bytes written to the master side reach the slave as if typed on a keyboard.
  void Type(const std::string& bytes) const {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    ASSERT_EQ(n, static_cast<ssize_t>(bytes.size()));
  }
  // Returns a copy made under the lock, as the thread may be appending. Nothing is removed, so
  // each call gives the output since the start.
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

// Sets environment variables for a scope and puts the old values back.
class ScopedEnv {
 public:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // Saved before the change, and once per call: a name set twice has two entries.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // Goes backwards so that for a name set twice the oldest value is put back last and stays.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
  }

 private:
  // An empty optional means the variable was not set, which differs from an empty value.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(TerminalBackend, DrawsOnlyTheCellsThatChangedAndCountsTheBytes) {
  const char* oldTerm = std::getenv("TERM");
  std::string savedTerm = oldTerm ? oldTerm : "";
  setenv("TERM", "xterm-256color", 1);
  ScopedEnv env;
  env.Set("LC_ALL", "C.UTF-8");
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

TEST(TerminalBackend, ModesOnAndOffAndTheTerminalsOwnClipboard) {
  // Declared first and so destroyed last: the console and the terminal are gone before the old
  // environment returns.
  ScopedEnv env;
  env.Set("TERM", "xterm-256color");
  for (const char* name : {"TMUX", "DISPLAY", "WAYLAND_DISPLAY"}) env.Set(name, nullptr);  // no clipboard tool
  PseudoTerminal pty;
  {
    Console con(std::make_unique<TerminalBackend>(pty.slave(), pty.slave()));
    con.BeginScreen();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string started = pty.Seen();
    EXPECT_NE(started.find("\x1b[>4;1m"), std::string::npos);   // extended keys
    EXPECT_NE(started.find("\x1b[?2004h"), std::string::npos);  // bracketed paste
    EXPECT_EQ(started.find("\x1b[1;24r"), std::string::npos);   // no scroll region of terminfo's size

    con.PutClipboard("Gr\x81\xE1" "e");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // With those variables unset, the text has to go out through OSC 52, the terminal's own
    // clipboard sequence.
    EXPECT_NE(pty.Seen().find("\x1b]52;c;R3LDvMOfZQ==\x07"), std::string::npos);

    // The markers 200~ and 201~ enclose a paste. It arrives as one key, PastedShiftIns, with its
    // text converted from UTF-8 to CP850 and waiting in GetClipboard; the x after the end marker
    // is an ordinary key.
    pty.Type("\x1b[200~Gr\xC3\xBC\xC3\x9F" "e\x1b[201~x");
    EXPECT_EQ(con.ReadKey(), PastedShiftIns());
    EXPECT_EQ(con.GetClipboard(), "Gr\x81\xE1" "e");
    EXPECT_EQ(con.GetClipboard(), "");  // once, and there is no other clipboard
    EXPECT_EQ(con.ReadKey(), CharKey('x'));
    con.EndScreen();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const std::string seen = pty.Seen();
  const size_t end = seen.rfind("\x1b[?1049l");
  ASSERT_NE(end, std::string::npos);
  for (const char* off : {"\x1b[>4m", "\x1b[?2004l", "\x1b[r"})
    EXPECT_NE(seen.rfind(off), std::string::npos) << off;
}

// The program's locale, put back after a test that changed it.
class ScopedLocale {
 public:
  ScopedLocale() : saved_(std::setlocale(LC_CTYPE, nullptr)) {}
  ~ScopedLocale() { std::setlocale(LC_CTYPE, saved_.c_str()); }

 private:
  std::string saved_;
};

// The output follows the locale: UTF-8 glyphs under a UTF-8 locale; under
// LC_ALL=C the terminal's line-drawing set for the frame, ASCII where the
// terminal has none, and "?" for a letter the locale cannot carry: never a
// byte above 7 bits.
TEST(TerminalBackend, FramesFollowTheLocaleAndTheTerminalsLineDrawingSet) {
  const struct {
    const char* locale;
    const char* term;
    const char* frame;  // the top row's start as the terminal gets it
    bool utf8;
  } cases[] = {
      {"C.UTF-8", "xterm-256color", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\xE2\x94\x80\xE2\x94\x80", true},
      {"C", "xterm-256color", "lqqqq", false},  // after the switch to the set, ESC ( 0
      {"C", "sun", "+----", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.term);
    ScopedLocale locale;
    ScopedEnv env;
    env.Set("TERM", c.term);
    env.Set("LC_ALL", c.locale);
    for (const char* name : {"TMUX", "DISPLAY", "WAYLAND_DISPLAY"}) env.Set(name, nullptr);
    PseudoTerminal pty;
    {
      Console con(std::make_unique<TerminalBackend>(pty.slave(), pty.slave()));
      con.BeginScreen();
      con.WriteAbs(1, 1, "\xC9\xCD\xCD\xC4\xC4", 0x1F);  // ╔══──
      con.WriteAbs(1, 2, "M\x81ller \x18", 0x1F);     // Müller ↑
      con.Refresh();
      con.EndScreen();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string seen = pty.Seen();
    EXPECT_NE(seen.find(c.frame), std::string::npos) << seen;
    EXPECT_EQ(seen.find("\x1b(0") != std::string::npos, std::string(c.term) == "xterm-256color" && !c.utf8);
    EXPECT_EQ(seen.find("M\xC3\xBCller") != std::string::npos, c.utf8) << seen;
    if (!c.utf8) {
      EXPECT_NE(seen.find("M?ller"), std::string::npos) << seen;
      EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](char ch) { return (ch & 0x80) == 0; })) << seen;
    }
  }
}

}  // namespace
}  // namespace zintra
