/*
 * Drives a program in a tmux pane: keys go in through send-keys, and the screen comes back through
 * capture-pane. ParseCapture turns the captured text with its colour sequences into cells with PC
 * attributes, which Screen, Row and CellOf hand out by position. As tmux does not tell when a
 * program has dealt with a key, the wait methods poll, either the pane's rows or the program's
 * state in /proc. Each session has a server and socket of its own in a temporary directory.
 */
#include "support/tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include "base/cp850.h"
#include "console/bar_colors.h"
#include "console/terminal_print.h"

namespace zintra::test {

namespace {

// Converts the order of the eight base colours: ANSI 1 (red) is PC 4, ANSI 4 (blue) is PC 1. The
// brightness bit is masked off; Attr adds it again.
int PcColor(int ansi) {
  static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kPc[ansi & 7];
}

// The ANSI colour 0..15 of an xterm-256 index that stands for a PC colour, -1 for others.
int AnsiOf256(int index) {
  // The first 16 indexes are ANSI colours already. Others are looked up among the 16 PC colours,
  // with bit 3 carried over as brightness.
  if (index < 16) return index;
  for (int pc = 0; pc < 16; ++pc)
    if (Pc256Color(pc) == index) return AnsiColor(pc & 7) + (pc & 8);
  return -1;
}

// Colour state while reading SGR sequences: ANSI numbers 0..15, -1 = default.
struct Sgr {
  int fg = -1, bg = -1;
  bool bold = false;
  bool reverse = false;
  // Foreground in bits 0-3, background in bits 4-6, bright background in bit 7. Bold yellow on
  // blue (1;33;44) has fg 3, which becomes 6 and with bold 14, and bg 4, which becomes 1: 0x1E.
  // Reverse is not worked in; ParseCapture passes it on separately.
  uint8_t Attr() const {
    int f = fg < 0 ? 7 : PcColor(fg) + (fg >= 8 ? 8 : 0);
    if (bold && f < 8) f += 8;
    int b = bg < 0 ? 0 : PcColor(bg);
    return static_cast<uint8_t>(f | (b << 4) | (bg >= 8 ? 0x80 : 0));
  }
  void Apply(const std::vector<int>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
      int v = p[i];
      if (v == 0) *this = Sgr{};
      else if (v == 1) bold = true;
      else if (v == 22) bold = false;
      else if (v == 7) reverse = true;
      else if (v == 27) reverse = false;
      else if (v >= 30 && v <= 37) fg = v - 30;
      else if (v == 39) fg = -1;
      else if (v >= 40 && v <= 47) bg = v - 40;
      else if (v == 49) bg = -1;
      else if (v >= 90 && v <= 97) fg = v - 90 + 8;
      else if (v >= 100 && v <= 107) bg = v - 100 + 8;
      else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
        (v == 38 ? fg : bg) = AnsiOf256(p[i + 2]);
        // Skips the 5 and the index, which would otherwise count as codes of their own: 38;5;1
        // would also switch bold on.
        i += 2;
      }
    }
  }
};

// The main thread (its id is the process's) of a program, from /proc.
std::string MainThreadFile(pid_t program, const char* file) {
  return "/proc/" + std::to_string(program) + "/task/" + std::to_string(program) + "/" + file;
}

// In poll (or ppoll) over two descriptors: the key wait of the terminal back end.
bool InKeyPoll(pid_t program) {
  // The file holds the call's number and then its arguments in hex, for poll the array's address
  // and the count. For a thread that is not blocked it starts with a word instead, so reading the
  // number fails and the answer is false.
  std::ifstream in(MainThreadFile(program, "syscall"));
  long number = -1;
  std::string fds, count;
  if (!(in >> number >> fds >> count)) return false;
  // The numbers of x86-64.
  constexpr long kPoll = 7, kPpoll = 271;
  return (number == kPoll || number == kPpoll) && count == "0x2";
}

}  // namespace

// Colours carry over from one row to the next, as sgr is not reset at a line feed. A capture that
// ends in a line feed yields an empty last row.
PaneScreen ParseCapture(const std::string& capture) {
  PaneScreen screen(1);
  Sgr sgr;
  for (size_t i = 0; i < capture.size();) {
    auto b = static_cast<uint8_t>(capture[i]);
    if (b == '\n') {
      screen.emplace_back();
      ++i;
    } else if (b == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
      // A sequence ends at its first byte from 0x40 to 0x7E. Only those ending in "m" set colours;
      // the others are skipped whole.
      size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      if (end < capture.size() && capture[end] == 'm') {
        std::vector<int> params;
        std::string body = capture.substr(i + 2, end - i - 2);
        for (size_t start = 0;;) {
          size_t semi = body.find(';', start);
          std::string part = body.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
          // An empty parameter means 0, so a bare ESC[m resets everything.
          params.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
          if (semi == std::string::npos) break;
          start = semi + 1;
        }
        sgr.Apply(params);
      }
      i = end + 1;
    } else {
      // The lead byte gives the length and its own low bits, each further byte six more. E2 96 88:
      // n is 3, the lead gives 2, then 0x96, then U+2588.
      size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t cp = n == 1 ? b : (b & (0x7F >> n));
      for (size_t k = 1; k < n && i + k < capture.size(); ++k) cp = (cp << 6) | (capture[i + k] & 0x3F);
      screen.back().push_back(PaneCell{cp, sgr.Attr(), sgr.reverse});
      i += n;
    }
  }
  return screen;
}

PaneCell CellOf(const PaneScreen& screen, int x, int y) {
  // Positions count from 1; outside the captured rows the answer is a default cell.
  if (y < 1 || y > static_cast<int>(screen.size())) return PaneCell{};
  const auto& row = screen[y - 1];
  if (x < 1 || x > static_cast<int>(row.size())) return PaneCell{};
  return row[x - 1];
}

bool TmuxSession::Available() { return RunCommand({"tmux", "-V"}).exitCode == 0; }

TmuxSession::TmuxSession(const std::vector<std::string>& command, const std::string& term, int width,
                         int height) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zintra-tmux-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  socket_ = dir_ + "/socket";
  std::ofstream(dir_ + "/tmux.conf") << "set -g status off\n"
                                        "set -g remain-on-exit on\n"
                                        "set -s extended-keys on\n"
                                        "set -g default-terminal " << term << "\n";
  // A UTF-8 pane whatever the caller's locale (a login without LANG is C):
  // the screens the tests expect are a UTF-8 terminal's.
  std::vector<std::string> args = {"-f", dir_ + "/tmux.conf", "new-session", "-d", "-e", "LANG=C.UTF-8",
                                   "-x", std::to_string(width), "-y", std::to_string(height), "--"};
  args.insert(args.end(), command.begin(), command.end());
  Tmux(args, false);
}

TmuxSession::~TmuxSession() {
  // The server goes first: it is reached through the socket in the directory removed next.
  Tmux({"kill-server"});
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::vector<std::string> TmuxSession::Tmux(std::vector<std::string> args, bool capture) const {
  args.insert(args.begin(), {"tmux", "-u", "-S", socket_});
  ProgramResult out = RunCommand(args, capture);
  std::vector<std::string> lines;
  size_t start = 0;
  // Only lines that end in a line feed are returned. Without capture the list is empty.
  for (size_t nl; (nl = out.output.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(out.output.substr(start, nl - start));
  return lines;
}

void TmuxSession::SendKey(const std::string& keyName) { Tmux({"send-keys", keyName}); }

// With -l the text is typed as it stands; "Enter" would otherwise press that key.
void TmuxSession::SendText(const std::string& utf8) { Tmux({"send-keys", "-l", utf8}); }

void TmuxSession::Resize(int width, int height) {
  Tmux({"resize-window", "-x", std::to_string(width), "-y", std::to_string(height)});
}

// -e keeps the colour sequences that ParseCapture reads, -N the trailing blanks, so that rows keep
// their full width.
std::vector<std::string> TmuxSession::RawRows() const { return Tmux({"capture-pane", "-p", "-e", "-N"}); }

PaneScreen TmuxSession::Screen() const {
  std::string text;
  for (const std::string& line : RawRows()) text += line + "\n";
  return ParseCapture(text);
}

std::string TmuxSession::Row(int y) const {
  PaneScreen screen = Screen();
  std::string row;
  if (y >= 1 && y <= static_cast<int>(screen.size()))
    for (const PaneCell& c : screen[y - 1]) {
      // One byte per cell, so column x is at index x - 1; a character without a CP850 code shows
      // as "?".
      uint8_t b = UnicodeToCp850(c.ch);
      row += static_cast<char>(b == 0 ? '?' : b);
    }
  return row;
}

pid_t TmuxSession::PanePid() const {
  auto lines = Tmux({"display-message", "-p", "#{pane_pid}"});
  return lines.empty() ? -1 : static_cast<pid_t>(std::atoi(lines[0].c_str()));
}

void TmuxSession::ClosePane() { Tmux({"kill-pane"}); }

void TmuxSession::KillWindow() { Tmux({"kill-window"}); }

void TmuxSession::KillServer() { Tmux({"kill-server"}); }

bool TmuxSession::SendKeyAndWaitForChange(const std::string& keyName, int fromRow, int timeoutMs) {
  const auto below = [&] {
    std::vector<std::string> rows = RawRows();
    // Rows above fromRow are left out of the comparison: 3 drops the first two. min keeps the
    // erase inside a capture with fewer rows.
    rows.erase(rows.begin(), rows.begin() + std::min<size_t>(rows.size(), fromRow - 1));
    return rows;
  };
  // Taken before the key is sent, as a quick program might have redrawn already afterwards.
  const std::vector<std::string> before = below();
  SendKey(keyName);
  return WaitFor([&] { return below() != before; }, timeoutMs);
}

bool TmuxSession::WaitFor(const std::function<bool()>& done, int timeoutMs) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One last look after the deadline, so that done is asked at least once even with a timeout of
  // 0.
  return done();
}

// The main thread's count of read calls so far, or -1 when its io file cannot be read. It serves
// as evidence that a key was fetched.
long TmuxSession::ReadsOf(pid_t program) {
  std::ifstream in(MainThreadFile(program, "io"));
  for (std::string name; in >> name;) {
    long value = 0;
    if (!(in >> value)) break;
    if (name == "syscr:") return value;
  }
  return -1;
}

// Ready means three things at once: the program has read since readsBefore, it waits in its key
// poll, and neither the read count nor the pane has changed for 60 ms. One look would not do, as a
// program can pass through the poll between two steps of its drawing.
bool TmuxSession::WaitUntilReadyForKey(pid_t program, long readsBefore, int timeoutMs) const {
  constexpr auto kSteady = std::chrono::milliseconds(60);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  struct Sample {
    long reads;
    std::vector<std::string> pane;
  };
  std::optional<Sample> since;  // ready, unchanged from then on
  std::chrono::steady_clock::time_point sinceAt;
  while (std::chrono::steady_clock::now() < end) {
    const long reads = ReadsOf(program);
    if (reads < 0) {
      if (!std::filesystem::exists("/proc/" + std::to_string(program))) return false;  // gone
      // Not dumpable (it holds a password), the program hides its /proc files
      // from a user who is not root: then the pane alone must settle.
      return PaneSettles(end);
    }
    // Without the read count, the poll the program sat in before the key arrived would pass for
    // the one after it.
    if (reads > readsBefore && InKeyPoll(program)) {
      Sample now{reads, RawRows()};
      // A first or changed sample starts the 60 ms anew.
      if (!since || since->reads != now.reads || since->pane != now.pane) {
        since = std::move(now);
        sinceAt = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - sinceAt >= kSteady) {
        return true;
      }
    } else {
      // Found outside the poll or without a new read, the program is still busy, and the steady
      // time starts over.
      since.reset();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  return false;
}

// Waits for 400 ms without a change in the pane. This is weaker than the /proc check: a pane that
// has not yet reacted to the key settles as well, hence the longer time.
bool TmuxSession::PaneSettles(std::chrono::steady_clock::time_point end) const {
  constexpr auto kSettled = std::chrono::milliseconds(400);
  std::vector<std::string> last = RawRows();
  auto since = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::vector<std::string> now = RawRows();
    if (now != last) {
      last = std::move(now);
      since = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - since >= kSettled) {
      return true;
    }
  }
  return false;
}

bool TmuxSession::SendKeyWhenTaken(pid_t program, const std::string& keyName, int timeoutMs) {
  // The count must be taken before the key is sent. Taken later, it could include the read of this
  // very key, and the wait would run until the timeout for another one.
  const long before = ReadsOf(program);
  SendKey(keyName);
  return WaitUntilReadyForKey(program, before, timeoutMs);
}

}  // namespace zintra::test
