/*
 * Draws the console's cells through ncurses, but reads and decodes keys itself. ncurses and the
 * hand-written control sequences share one output stream, which is drained after use. Input passes
 * from poll and read through the decoder into ready_, from which GetKey takes one key at a time.
 * Three sizes are kept apart: the measured one, that of the cells handed to Draw, and that of
 * ncurses. A new measurement goes out as ResizeKey, and ncurses follows in the first Draw after
 * Resized. Draw does nothing until Enter has run.
 */
#include "console/terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include <curses.h>

#include "base/cp850.h"
#include "base/scoped_env.h"
#include "console/bar_colors.h"
#include "console/headless.h"
#include "console/terminal_check.h"
#include "console/terminal_glyphs.h"
#include "console/terminal_print.h"

namespace zintra {
namespace {

int ElapsedMs(std::chrono::steady_clock::time_point since) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - since)
                              .count());
}

// The terminal's character set is the one the locale names: the output
// follows it (console/terminal_glyphs.h).
void ChooseGlyphLocale() { std::setlocale(LC_CTYPE, ""); }

// Needs terminfo loaded, which newterm does. tigetstr answers null for an absent capability and -1
// for a name that is no string; both become "", so callers can simply append the result.
std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return "";
  return s;
}

// Terminfo padding "$<5>" means a delay, not bytes to send.
std::string WithoutPadding(std::string s) {
  for (size_t at; (at = s.find("$<")) != std::string::npos;) {
    size_t end = s.find('>', at);
    // An unclosed "$<" would be found again at the same place for ever, so the loop ends there.
    if (end == std::string::npos) break;
    s.erase(at, end - at + 1);
  }
  return s;
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    // A signal before any byte went out only means trying again. A short write goes round the loop
    // with the rest; any other error drops what is left.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

TerminalBackend::TerminalBackend(int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd), guard_(inputFd, outputFd) {
  MeasureSize();
  drawWidth_ = width_;
  drawHeight_ = height_;
}

bool TerminalBackend::MeasureSize() {
  winsize ws{};
  // The input side is asked when the output side gives no answer. A size of zero counts as
  // unknown. False therefore means either unchanged or not measurable, and the known size stays in
  // both cases.
  if ((ioctl(outputFd_, TIOCGWINSZ, &ws) != 0 && ioctl(inputFd_, TIOCGWINSZ, &ws) != 0) || ws.ws_col == 0 ||
      ws.ws_row == 0)
    return false;
  if (ws.ws_col == width_ && ws.ws_row == height_) return false;
  width_ = ws.ws_col;
  height_ = ws.ws_row;
  return true;
}

void TerminalBackend::Resized(int width, int height) {
  drawWidth_ = width;
  drawHeight_ = height;
}

void TerminalBackend::Invalidate() {
  repaint_ = true;
  // A size change whose signal went astray is found here as well.
  if (MeasureSize()) resizePending_ = true;
}

TerminalBackend::~TerminalBackend() {
  Leave();
  // ncurses still holds both streams, so the screen goes first and the streams after it.
  if (screen_) delscreen(screen_);
  output_.reset();
  if (cursesInput_) fclose(cursesInput_);
}

void TerminalBackend::StartCurses() {
  // ncurses looks at the locale when it starts, so this has to come before newterm.
  ChooseGlyphLocale();
  output_ = std::make_unique<CountedOutput>(outputFd_);
  // Closing this stream closes its descriptor too; the duplicate keeps inputFd_ open for
  // ReadInput.
  cursesInput_ = fdopen(dup(inputFd_), "r");
  // Behind the pipe ncurses would take the terminfo entry's size (often 24
  // rows) and set the terminal's scroll region to it; it reads the
  // environment instead, for the time of the set-up only.
  {
    const std::string height = std::to_string(drawHeight_), width = std::to_string(drawWidth_);
    ScopedEnv lines("LINES", height.c_str()), columns("COLUMNS", width.c_str());
    screen_ = newterm(nullptr, output_->Stream(), cursesInput_);
  }
  // Both streams are released and screen_ stays null, so another Enter would start from the
  // beginning.
  if (!screen_) {
    fclose(cursesInput_);
    cursesInput_ = nullptr;
    output_.reset();
    const char* term = std::getenv("TERM");
    throw std::runtime_error(std::string("unknown terminal type \"") + (term ? term : "") + "\"");
  }
  set_term(screen_);
  utf8_ = Utf8Locale();
  // ncurses sees a pipe, not the terminal: it gets the size from us, and
  // the terminal modes are set by the guard.
  FollowDrawSize();
  nonl();
  // Keys are read past ncurses, so it must not check the input and break off a screen update when
  // something is typed.
  typeahead(-1);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  if (has_colors()) start_color();
  AddTerminfoKeys();
}

void TerminalBackend::AddTerminfoKeys() {
  static constexpr struct {
    const char* capability;
    uint8_t scan;
    uint8_t mods;
  } kKeys[] = {
      {"kcuu1", keys::kUp, 0},     {"kcud1", keys::kDown, 0},          {"kcub1", keys::kLeft, 0},
      {"kcuf1", keys::kRight, 0},  {"khome", keys::kHome, 0},          {"kend", keys::kEnd, 0},
      {"kpp", keys::kPgUp, 0},     {"knp", keys::kPgDn, 0},            {"kich1", keys::kIns, 0},
      {"kdch1", keys::kDel, 0},    {"kcbt", keys::kShiftTab, 0},       {"kIC", keys::kIns, Key::kModShift},
      {"kLFT5", keys::kCtrlLeft, 0}, {"kRIT5", keys::kCtrlRight, 0},
  };
  for (const auto& k : kKeys) decoder_.AddSequence(Capability(k.capability), ExtKey(k.scan, k.mods));
  // Relies on the scan codes following kF1 without a gap: n = 10 gives kF1 + 9.
  for (int n = 1; n <= 10; ++n)
    decoder_.AddSequence(Capability(("kf" + std::to_string(n)).c_str()),
                         ExtKey(static_cast<uint8_t>(keys::kF1 + n - 1)));
}

std::string TerminalBackend::ModesOn() {
  // xterm's modifyOtherKeys (Ctrl-Enter gets a form of its own; tmux passes
  // it on) and bracketed paste. Terminals that do not know them ignore them.
  return "\x1b[>4;1m\x1b[?2004h";
}

std::string TerminalBackend::ModesOff() const {
  std::string s = "\x1b[>4m\x1b[?2004l" + Capability("rmkx");
  // The scroll region over the whole screen, the cursor kept where it is.
  if (std::string csr = Capability("csr"); !csr.empty()) {
    // The ANSI form without parameters means the whole screen whatever its present size. Other
    // terminals get explicit rows counted from 0: at a height of 25, rows 0 to 24.
    const bool ansi = csr.rfind("\x1b[", 0) == 0 && csr.back() == 'r';
    const char* full = ansi ? "\x1b[r" : tiparm(csr.c_str(), 0, height_ - 1);
    s += Capability("sc") + (full ? full : "") + Capability("rc");
  }
  return WithoutPadding(s);
}

std::string TerminalBackend::RestoreSequence() const {
  std::string s = Capability("sgr0") + ModesOff();
  // The bottom row depends on height_, so the sequence has to be built again after a size change;
  // Draw does that when ncurses takes its new size.
  if (std::string cup = Capability("cup"); !cup.empty()) s += tiparm(cup.c_str(), height_ - 1, 0);
  s += Capability("cnorm") + Capability("Se") + Capability("rmcup");
  return WithoutPadding(s);
}

void TerminalBackend::FollowDrawSize() {
  // The ncurses size starts as 0x0, so the call from StartCurses goes through and sets it for the
  // first time.
  if (drawWidth_ == cursesWidth_ && drawHeight_ == cursesHeight_) return;
  resize_term(drawHeight_, drawWidth_);
  cursesWidth_ = drawWidth_;
  cursesHeight_ = drawHeight_;
  clearok(curscr, TRUE);
  repaint_ = true;
}

void TerminalBackend::Enter() {
  if (entered_) return;
  // Another program may have had the terminal, and it may have changed its size.
  if (MeasureSize()) resizePending_ = true;
  if (!screen_) StartCurses();
  guard_.Raw();
  // Comes after StartCurses because it reads terminfo, and before the modes are switched on, so
  // that the guard already holds what undoes them.
  guard_.SetRestoreSequence(RestoreSequence());
  const std::string on = ModesOn();
  std::fwrite(on.data(), 1, on.size(), output_->Stream());
  output_->Drain();
  clearok(curscr, TRUE);
  repaint_ = true;
  // No real mode is -1, so the next Draw sets the cursor's visibility and shape again.
  shownCursorMode_ = -1;
  entered_ = true;
}

void TerminalBackend::Leave() {
  if (!entered_) return;
  const std::string off = ModesOff();
  std::fwrite(off.data(), 1, off.size(), output_->Stream());
  endwin();
  output_->Drain();
  // Dropped only after the modes have been switched off and the bytes drained; until then the
  // guard keeps its way back.
  guard_.SetRestoreSequence("");
  guard_.Saved();
  entered_ = false;
}

short TerminalBackend::PairFor(int fg, int bg) {
  const int index = fg * 256 + bg;
  auto found = pairs_.find(index);
  if (found != pairs_.end()) return found->second;
  // Pair 0 is the terminal's default colours and cannot be redefined, so numbering starts at 1.
  // Once the pairs run out, new combinations fall back to 0 while those already in the map keep
  // theirs.
  if (nextPair_ >= std::min(COLOR_PAIRS, 32767)) return 0;
  init_pair(static_cast<short>(nextPair_), static_cast<short>(fg), static_cast<short>(bg));
  pairs_.emplace(index, static_cast<short>(nextPair_));
  return static_cast<short>(nextPair_++);
}

void TerminalBackend::PutCell(int x, int y, Cell c) {
  // Attribute 0x9E gives fg 14, bg 1 and, with the top bit set, pcBg 9.
  int fg = c.attr & 0x0F, bg = (c.attr >> 4) & 0x07;
  const int pcBg = bg + ((c.attr & 0x80) ? 8 : 0);
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (!has_colors()) {
    // Without colours only the selection stands out.
    if (c.selected) attrs |= A_REVERSE;
    if (fg >= 8) attrs |= A_BOLD;
  } else if (c.selected && COLORS >= 256) {
    pair = PairFor(Pc256Color(fg), Pc256Color(pcBg));
  } else {
    if (c.selected) fg = ReadableForeground(fg, pcBg);
    if (COLORS >= 16) {
      pair = PairFor(AnsiColor(fg) + (fg & 8), AnsiColor(bg) + ((c.attr & 0x80) ? 8 : 0));
    } else {
      // Eight colours: bright foregrounds as bold, no bright backgrounds.
      pair = PairFor(AnsiColor(fg), AnsiColor(bg));
      if (fg >= 8) attrs |= A_BOLD;
    }
  }
  const cchar_t cc = c.plot ? PlotCell(c.ch, utf8_, attrs, pair)
                   : utf8_  ? GlyphCell(Cp850ToUnicode(c.ch), attrs, pair)
                            : NarrowGlyphCell(Cp850ToUnicode(c.ch), attrs, pair);
  // ncurses counts from 0 and takes the row first. For the lower right cell it reports an error,
  // as the window cannot scroll on, yet the cell is set; the result is therefore not looked at.
  mvwadd_wch(stdscr, y - 1, x - 1, &cc);
}

void TerminalBackend::Draw(const std::vector<Cell>& cells, const CursorState& cursor) {
  if (!entered_) return;
  std::lock_guard<std::mutex> lock(outputMutex_);
  if (drawWidth_ != cursesWidth_ || drawHeight_ != cursesHeight_) {
    FollowDrawSize();
    // The terminal may have kept the region of its old size.
    const std::string off = ModesOff() + ModesOn();
    std::fwrite(off.data(), 1, off.size(), output_->Stream());
    guard_.SetRestoreSequence(RestoreSequence());
  }
  if (repaint_) clearok(curscr, TRUE);
  bool changed = repaint_;
  // A new size sets repaint_ in FollowDrawSize, so shown_ gets its new length here before the loop
  // indexes it.
  if (repaint_) shown_.assign(cells.size(), Cell{});
  for (int y = 1; y <= drawHeight_; ++y) {
    for (int x = 1; x <= drawWidth_; ++x) {
      size_t i = static_cast<size_t>(y - 1) * drawWidth_ + (x - 1);
      if (i >= cells.size() || (!repaint_ && cells[i] == shown_[i])) continue;
      PutCell(x, y, cells[i]);
      shown_[i] = cells[i];
      changed = true;
    }
  }
  repaint_ = false;

  CursorState c = cursor;
  c.x = std::clamp(c.x, 1, drawWidth_);
  c.y = std::clamp(c.y, 1, drawHeight_);
  // A tall cursor becomes ncurses' very visible one: 80 to 90 percent spans 10 and gives mode 1, 0
  // to 100 gives mode 2.
  int mode = !c.visible ? 0 : (c.last - c.first > 30 ? 2 : 1);
  std::string cursorStyle;
  if (mode != shownCursorMode_) {
    // Terminals without a very visible cursor refuse mode 2 and get the normal one.
    if (curs_set(mode) == ERR && mode == 2) curs_set(1);
    if (std::string style = Capability("Ss"); !style.empty() && mode != 0)
      cursorStyle = tiparm(style.c_str(), mode == 2 ? 2 : 6);  // steady block / steady bar
    shownCursorMode_ = mode;
    changed = true;
  }
  if (!changed && c.x == shownCursor_.x && c.y == shownCursor_.y) return;
  // Putting cells moved ncurses' own cursor, so it is placed last, just before the refresh.
  wmove(stdscr, c.y - 1, c.x - 1);
  wnoutrefresh(stdscr);
  doupdate();
  // After ncurses' own bytes, which doupdate has written out.
  if (!cursorStyle.empty()) std::fwrite(cursorStyle.data(), 1, cursorStyle.size(), output_->Stream());
  shownCursor_ = c;
  output_->Drain();
}

bool TerminalBackend::GetKey(Key& key, int pollMs) {
  if (!Collect(pollMs)) return false;
  // A size change overtakes the keys already waiting; they stay in ready_ for the next calls.
  if (resizePending_) {
    resizePending_ = false;
    key = ResizeKey();
    return true;
  }
  key = ready_.front();
  ready_.pop_front();
  // A paste belongs to the key it came with; the next key read makes GetClipboard ask the system
  // clipboard again.
  pasted_.reset();
  if (key.mods & Key::kModPaste) {
    pasted_ = Utf8ToCp850IfUtf8(pastes_.front());
    pastes_.pop_front();
  }
  return true;
}

void TerminalBackend::PutClipboard(std::string_view cp850) {
  // The escape sequence is used only when there is no clipboard tool at all, not when an existing
  // one failed, and only in full-screen mode.
  if (clipboard_.Put(cp850) || clipboard_.tool() != ClipboardTool::kNone || !entered_) return;
  std::lock_guard<std::mutex> lock(outputMutex_);
  const std::string sequence = Osc52Sequence(cp850);
  std::fwrite(sequence.data(), 1, sequence.size(), output_->Stream());
  output_->Drain();
}

std::string TerminalBackend::GetClipboard() {
  // The pasted text is handed out once; a second call goes to the system clipboard.
  if (pasted_) return *std::exchange(pasted_, std::nullopt);
  return clipboard_.Get();
}

bool TerminalBackend::KeyWaiting() { return Collect(0); }

void TerminalBackend::DiscardTypeAhead() {
  tcflush(inputFd_, TCIFLUSH);
  decoder_.Clear();
  ready_.clear();
  // Emptied together with ready_, since the two queues are matched by order alone. A pending size
  // change survives.
  pastes_.clear();
}

bool TerminalBackend::Collect(int pollMs) {
  // Before and after full-screen mode a key is read in raw mode all the same.
  bool rawHere = !entered_;
  if (rawHere) guard_.Raw();
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (guard_.TakeResize() && MeasureSize()) resizePending_ = true;
    if (resizePending_ || !ready_.empty() || inputEnded_) break;
    int wait = pollMs < 0 ? -1 : std::max(0, pollMs - ElapsedMs(start));
    // Bytes still held may be a lone Esc or the start of a longer sequence. After kEscDelayMs
    // without another byte they are flushed as they stand; until then the wait is cut short: with
    // 500 ms left to poll and 20 ms of the delay, it is 20.
    if (decoder_.HasBytes()) {
      int escLeft = kEscDelayMs - ElapsedMs(lastByte_);
      if (escLeft <= 0) {
        TakeKeys(true);
        continue;
      }
      if (wait < 0 || escLeft < wait) wait = escLeft;
    }
    // A wait that ended early, for the Esc delay or a signal, goes round again. With pollMs 0 the
    // input is still looked at once before giving up.
    if (!ReadInput(wait) && pollMs >= 0 && ElapsedMs(start) >= pollMs) break;
  }
  if (rawHere) guard_.Saved();
  return resizePending_ || !ready_.empty();
}

bool TerminalBackend::ReadInput(int waitMs) {
  // The second descriptor only wakes the poll for a size change; Collect picks that up at the top
  // of its loop.
  pollfd p[2] = {{inputFd_, POLLIN, 0}, {guard_.ResizeFd(), POLLIN, 0}};
  int r = poll(p, 2, waitMs);
  if (r < 0 && errno != EINTR) inputEnded_ = true;
  if (r <= 0 || !(p[0].revents & (POLLIN | POLLHUP | POLLERR))) return false;
  char buffer[256];
  ssize_t n = read(inputFd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
    lastByte_ = std::chrono::steady_clock::now();
    TakeKeys(false);
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  inputEnded_ = true;  // the terminal has gone
  // Flushes what the decoder still holds, so the last keys are delivered before GetKey starts to
  // return false.
  TakeKeys(true);
  return true;
}

void TerminalBackend::TakeKeys(bool flush) {
  Key key;
  while (decoder_.Next(key, flush)) {
    ready_.push_back(key);
    // Queued right after its key, so the front of pastes_ belongs to the first paste key in
    // ready_.
    if (key.mods & Key::kModPaste) pastes_.push_back(decoder_.TakePaste());
  }
}

void TerminalBackend::Beep() {
  if (entered_) {
    beep();
    output_->Drain();
  } else {
    WriteAll(outputFd_, "\a");
  }
}

void TerminalBackend::SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void TerminalBackend::PrintLine(std::string_view cp850, uint8_t attr) { PrintPlainLine(cp850, attr); }

std::unique_ptr<Backend> MakeDefaultBackend() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (std::string reason = UnusableTerminalReason(STDOUT_FILENO); !reason.empty()) throw UnusableTerminal(reason);
    return std::make_unique<TerminalBackend>();
  }
  return std::make_unique<HeadlessBackend>(80, 25, true);
}

}  // namespace zintra
