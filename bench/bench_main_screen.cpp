// The main screen on a large depot, through the real terminal back end on a
// pseudo terminal: bytes written for a move of the bar, a scroll and a depot
// switch; time of a depot switch and of a day change against the floor of as
// many "select 1" round trips. The database is prepared by bench/run.sh.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "console/helpers.h"
#include "console/terminal_backend.h"
#include "core/app.h"
#include "core/main_loop.h"
#include "core/sorting.h"
#include "portfolio/depots.h"
#include "portfolio/load.h"

namespace zintra {
namespace {

using Clock = std::chrono::steady_clock;

// What the program had done when it asked for a key.
struct Mark {
  uint64_t bytes;
  Clock::time_point time;
  long statements;
};

// A pseudo terminal: the program gets the slave side; the master side is
// read away so that output never blocks, and keys are typed into it.
class PseudoTerminal {
 public:
  PseudoTerminal(int cols, int rows) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo terminal");
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("cannot open the pseudo terminal");
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(slave_, TIOCSWINSZ, &ws);
    reader_ = std::thread([this] {
      char buf[4096];
      while (!stop_ && read(master_, buf, sizeof buf) > 0) {
      }
    });
  }
  ~PseudoTerminal() {
    stop_ = true;
    close(slave_);  // ends the reader's read
    reader_.join();
    close(master_);
  }
  int slave() const { return slave_; }
  void Type(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("cannot type into the pseudo terminal");
  }

 private:
  int master_ = -1, slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

// The terminal back end, typing the next key of a script each time the
// program waits for one (keys typed earlier would be discarded as typed ahead).
class ScriptedTerminal final : public Backend {
 public:
  ScriptedTerminal(PseudoTerminal& pty, std::vector<std::string> script, std::function<long()> statements)
      : pty_(pty),
        inner_(std::make_unique<TerminalBackend>(pty.slave(), pty.slave())),
        script_(std::move(script)),
        statements_(std::move(statements)) {}
  const std::vector<Mark>& marks() const { return marks_; }

  int Width() const override { return inner_->Width(); }
  int Height() const override { return inner_->Height(); }
  void Enter() override { inner_->Enter(); }
  void Leave() override { inner_->Leave(); }
  void Draw(const std::vector<Cell>& cells, const CursorState& cursor) override { inner_->Draw(cells, cursor); }
  bool GetKey(Key& key, int pollMs) override {
    marks_.push_back({inner_->OutputBytes(), Clock::now(), statements_()});
    if (next_ < script_.size()) pty_.Type(script_[next_++]);
    return inner_->GetKey(key, pollMs);
  }
  bool KeyWaiting() override { return inner_->KeyWaiting(); }
  void DiscardTypeAhead() override { inner_->DiscardTypeAhead(); }
  void Beep() override { inner_->Beep(); }
  void SleepMs(int ms) override { inner_->SleepMs(ms); }
  void PrintLine(std::string_view cp850, uint8_t attr) override { inner_->PrintLine(cp850, attr); }
  bool Interactive() const override { return inner_->Interactive(); }
  void PutClipboard(std::string_view) override {}
  std::string GetClipboard() override { return ""; }
  uint64_t OutputBytes() const override { return inner_->OutputBytes(); }

 private:
  PseudoTerminal& pty_;
  std::unique_ptr<TerminalBackend> inner_;
  std::vector<std::string> script_;
  size_t next_ = 0;
  std::function<long()> statements_;
  std::vector<Mark> marks_;
};

const std::string kDown = "\x1b[B", kRight = "\x1b[C", kLeft = "\x1b[D", kPgDn = "\x1b[6~",
                  kPgUp = "\x1b[5~", kAltX = "\x1bx";
constexpr int kSwitches = 6, kDayChanges = 6;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double LastWeekday() {
  double day = Today();
  while (DayOfWeek(day) == 1 || DayOfWeek(day) == 7) day -= 1;
  return day;
}

// Time of n "select 1" round trips, each result fetched.
double SelectOneMs(Database& db, long n) {
  auto start = Clock::now();
  for (long i = 0; i < n; ++i) {
    db.ExecSql("select 1");
    db.FetchResult();
  }
  return Ms(Clock::now() - start);
}

int Run(const std::string& dbName) {
  // Key k is handled between marks k and k + 1.
  std::vector<std::string> script = {kDown};                // 0: the bar moves, no scroll
  for (int i = 0; i < 8; ++i) script.push_back(kDown);       // 1..8: down to the last row
  script.push_back(kDown);                                    // 9: the list scrolls
  for (int i = 0; i < kSwitches; ++i) script.push_back(i % 2 ? kLeft : kRight);
  for (int i = 0; i < kDayChanges; ++i) script.push_back(i % 2 ? kPgUp : kPgDn);
  script.push_back(kAltX);
  const size_t firstSwitch = 10, firstDay = firstSwitch + kSwitches;

  setenv("TERM", "xterm-256color", 1);
  PseudoTerminal pty(80, 25);
  Database* db = nullptr;
  auto owned = std::make_unique<ScriptedTerminal>(pty, script, [&db] { return db ? db->statements() : 0; });
  ScriptedTerminal& term = *owned;
  Console con(std::move(owned));
  App app(con);
  db = &app.db;
  if (app.db.Connect("localhost", "root", "", dbName) != Database::OpenResult::Ok)
    throw std::runtime_error("cannot open database " + dbName);
  LoadDepots(app);
  app.cfg.SORTIEREN = 1;
  app.pf.ShownDay = LastWeekday();
  app.pf.CurrentDepot = 1;
  ReloadDepot(app);
  const int holdings = app.pf.AktienAnzahl;

  con.BeginScreen();
  con.SetTextColor(app.cfg.COLORNORMAL);
  con.ClrScr();
  MainLoop(app);
  con.EndScreen();

  const std::vector<Mark>& m = term.marks();
  auto bytes = [&](size_t k) { return m[k + 1].bytes - m[k].bytes; };
  auto ms = [&](size_t k) { return Ms(m[k + 1].time - m[k].time); };
  auto statements = [&](size_t k) { return m[k + 1].statements - m[k].statements; };
  // The first run meets a cold buffer pool; the median is the steady figure.
  auto median = [&](size_t from, int count) {
    std::vector<double> v;
    for (int i = 0; i < count; ++i) v.push_back(ms(from + static_cast<size_t>(i)));
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };

  const double switchMs = median(firstSwitch, kSwitches);
  const double dayMs = median(firstDay, kDayChanges);
  const long switchStatements = statements(firstSwitch), dayStatements = statements(firstDay);
  const double switchFloor = SelectOneMs(app.db, switchStatements);
  const double dayFloor = SelectOneMs(app.db, dayStatements);

  std::printf("\ndepot of %d holdings, 80x25, TERM=xterm-256color\n", holdings);
  std::printf("first screen               %8llu bytes\n", static_cast<unsigned long long>(m[0].bytes));
  std::printf("down, no scroll            %8llu bytes (target < 1024)\n", static_cast<unsigned long long>(bytes(0)));
  std::printf("down with scroll           %8llu bytes\n", static_cast<unsigned long long>(bytes(9)));
  std::printf("depot switch               %8llu bytes\n", static_cast<unsigned long long>(bytes(firstSwitch)));
  std::printf("depot switch  %9.1f ms (first %.1f), %5ld statements, floor %8.1f ms, ratio %.2f (target <= 3)\n",
              switchMs, ms(firstSwitch), switchStatements, switchFloor, switchMs / switchFloor);
  std::printf("day change    %9.1f ms (first %.1f), %5ld statements, floor %8.1f ms, ratio %.2f (target <= 3)\n",
              dayMs, ms(firstDay), dayStatements, dayFloor, dayMs / dayFloor);
  return 0;
}

}  // namespace
}  // namespace zintra

int main(int argc, char** argv) {
  try {
    return zintra::Run(argc > 1 ? argv[1] : "bench");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_main_screen: %s\n", e.what());
    return 1;
  }
}
