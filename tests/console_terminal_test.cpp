// The terminal back end on a real terminal: tests/tools/console_echo runs in
// a tmux pane; the screen is read back with its colours, keys are sent with
// send-keys and must arrive as their PC codes.
#include <gtest/gtest.h>

#include <set>

#include "support/tmux_session.h"

namespace zintra {
namespace {

using test::CellOf;
using test::PaneScreen;
using test::TmuxSession;

struct TerminalCase {
  const char* name;
  const char* term;    // 256 colours, or the 8 of tmux's classic default
  const char* endKey;  // q ends normally, c crashes
  int exitCode;
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class TerminalInTmux : public ::testing::TestWithParam<TerminalCase> {};

// After the program: its exit status and the terminal modes as stty shows them.
constexpr const char* kWrapper =
    "ulimit -c 0; \"$0\"; echo \"rc=$?\"; "
    "echo \"modes: $(stty -a | tr ' ;' '\\n\\n' | grep -E '^-?(icanon|echo|isig|icrnl)$' | tr '\\n' ' ')\"; "
    "sleep 600";

TEST_P(TerminalInTmux, WindowGlyphsColoursAndKeys) {
  const TerminalCase& param = GetParam();
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession tmux({"sh", "-c", kWrapper, CONSOLE_ECHO_PATH}, param.term);

  // Before the screen: a plain line in the PC colour, then a key wait.
  ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Row(1).rfind("Tasten-Echo f\x81r das Terminal", 0) == 0; }))
      << tmux.Row(1);
  EXPECT_EQ(CellOf(tmux.Screen(), 1, 1).attr, 0x0E);
  bool shown = false;
  for (int attempt = 0; attempt < 20 && !shown; ++attempt) {
    tmux.SendText("x");
    shown = tmux.WaitFor([&] { return tmux.Row(5).find("[Tasten-Echo]") != std::string::npos; }, 500);
  }
  ASSERT_TRUE(shown);

  PaneScreen s = tmux.Screen();
  auto expectCell = [&](int x, int y, char32_t ch, uint8_t attr) {
    test::PaneCell c = CellOf(s, x, y);
    EXPECT_EQ(c.ch, ch) << x << "," << y;
    EXPECT_EQ(c.attr, attr) << x << "," << y;
  };
  // Frame of the screen and of the window, title, glyphs, hot key, shadow.
  expectCell(1, 1, U'┌', 0x1F);
  expectCell(80, 25, U'┘', 0x1F);
  expectCell(1, 12, U'│', 0x1F);
  expectCell(40, 25, U'─', 0x1F);
  expectCell(10, 5, U'╔', 0x5F);
  expectCell(60, 5, U'╗', 0x5F);
  expectCell(10, 15, U'╚', 0x5F);
  expectCell(60, 15, U'╝', 0x5F);
  expectCell(11, 5, U'═', 0x5F);
  expectCell(10, 6, U'║', 0x5F);
  EXPECT_EQ(tmux.Row(5).substr(28, 13), "[Tasten-Echo]");
  EXPECT_EQ(tmux.Row(6).substr(11, 23), "\x18\x19\x1A\x1B \x1E\x1F \xFA \xF1 \xDA\xC4\xBF\xB3\xC0\xD9 \x84\x94\x81\xE1");
  for (int x = 12; x <= 34; ++x) EXPECT_EQ(CellOf(s, x, 6).attr, 0x5E) << x;
  expectCell(12, 13, U'E', 0x5E);
  expectCell(13, 13, U'n', 0x5F);
  for (int y = 6; y <= 16; ++y) EXPECT_EQ(CellOf(s, 61, y).attr, 0x07) << y;
  for (int x = 11; x <= 61; ++x) EXPECT_EQ(CellOf(s, x, 16).attr, 0x07) << x;
  expectCell(61, 5, U' ', 0x1F);
  expectCell(62, 6, U' ', 0x1F);

  // The clock ticks at columns 57 to 79 while the program waits for a key.
  expectCell(57, 1, U'[', 0x0F);
  expectCell(79, 1, U']', 0x0F);
  std::set<char32_t> separators;
  EXPECT_TRUE(tmux.WaitFor([&] {
    separators.insert(CellOf(tmux.Screen(), 76, 1).ch);
    return separators.count(U':') && separators.count(U'·');
  }));

  struct Sent {
    const char* key;
    bool literal;
    const char* code;  // character, scan code, flags
  } sent[] = {
      {"M-x", false, "00 2D 0"},     {"Escape", false, "1B 00 0"},   {"Up", false, "00 48 0"},
      {"Down", false, "00 50 0"},    {"C-Right", false, "00 74 0"},  {"C-Left", false, "00 73 0"},
      {"IC", false, "00 52 0"},      {"S-IC", false, "00 52 1"},     {"C-IC", false, "E0 92 2"},
      {"DC", false, "00 53 0"},      {"BTab", false, "00 0F 0"},     {"M-BSpace", false, "00 0E 0"},
      {"C-j", false, "0A 00 0"},     {"Enter", false, "0D 00 0"},    {"F1", false, "00 3B 0"},
      {"Home", false, "00 47 0"},    {"End", false, "00 4F 0"},      {"BSpace", false, "08 00 0"},
      {"M-s", false, "00 1F 0"},     {"C-t", false, "14 00 0"},      {"\xC3\xA4", true, "84 00 0"},
      {"\xC3\x93", true, "E0 00 0"},
  };
  int count = 0;
  {
    std::string row = tmux.Row(8);  // keys sent while the screen came up
    if (size_t at = row.find('#'); at != std::string::npos) count = std::atoi(row.c_str() + at + 1);
  }
  for (const Sent& k : sent) {
    if (k.literal)
      tmux.SendText(k.key);
    else
      tmux.SendKey(k.key);
    std::string expected = "#" + std::to_string(++count) + " " + k.code + " ";
    EXPECT_TRUE(tmux.WaitFor([&] { return tmux.Row(8).substr(11, expected.size()) == expected; }))
        << k.key << ": " << tmux.Row(8).substr(11, 20) << " instead of " << expected;
  }

  // Handed to a shell, the terminal is in its own modes (read needs Enter
  // as a line end); taken back, the screen is drawn again.
  tmux.SendText("s");
  auto rowWith = [&](const std::string& text) {
    for (int y = 1; y <= 25; ++y)
      if (tmux.Row(y).find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(tmux.WaitFor([&] { return rowWith("Extern"); }));
  EXPECT_FALSE(rowWith("[Tasten-Echo]"));
  tmux.SendKey("Enter");
  EXPECT_TRUE(tmux.WaitFor([&] { return tmux.Row(5).find("[Tasten-Echo]") != std::string::npos; }));
  ++count;
  tmux.SendText("y");
  std::string afterResume = "#" + std::to_string(++count) + " 79 00 0";
  EXPECT_TRUE(tmux.WaitFor([&] { return tmux.Row(8).substr(11, afterResume.size()) == afterResume; }))
      << tmux.Row(8);
  EXPECT_EQ(CellOf(tmux.Screen(), 10, 5).ch, U'╔');

  // The end, normal or by a crash: the terminal is itself again.
  tmux.SendText(param.endKey);
  std::string rc = "rc=" + std::to_string(param.exitCode);
  bool ended = tmux.WaitFor([&] {
    for (int y = 1; y <= 25; ++y)
      if (tmux.Row(y).rfind(rc, 0) == 0) return true;
    return false;
  });
  EXPECT_TRUE(ended);
  std::string modes;
  for (int y = 1; y <= 25; ++y) {
    std::string row = tmux.Row(y);
    EXPECT_EQ(row.find('\xC9'), std::string::npos) << "the window is still shown on row " << y;
    if (row.rfind("modes:", 0) == 0) modes = row;
  }
  for (const char* mode : {" icanon", " echo", " isig", " icrnl"}) EXPECT_NE(modes.find(mode), std::string::npos) << modes;
  EXPECT_EQ(modes.find('-'), std::string::npos) << modes;
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalInTmux,
                         ::testing::Values(TerminalCase{"Colours256NormalEnd", "tmux-256color", "q", 0},
                                           TerminalCase{"Colours8Crash", "screen", "c", 139}),
                         [](const ::testing::TestParamInfo<TerminalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zintra
