/*
 * Checks the text of the clock and its place in the top row. A started clock writes by itself
 * while the test does something else, so the tests poll for its cells with a time limit instead of
 * reading them once.
 */
#include "console/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "support/fake_clock.h"
#include "support/headless_console.h"

namespace zintra {
namespace {

using test::HeadlessConsole;

// Weekdays count from 1 for Sunday to 7 for Saturday. Even seconds show a colon, odd ones the
// character 0xFA.
TEST(ClockText, WeekdayDateAndBlinkingSeparator) {
  EXPECT_EQ(ClockText(5, 2002, 12, 19, 14, 5, 0), "[Don, 19.12.2002 14:05]");
  // The literal is split because the hex escape would otherwise take in the digits 05.
  EXPECT_EQ(ClockText(5, 2002, 12, 19, 14, 5, 1), "[Don, 19.12.2002 14\xFA" "05]");
  EXPECT_EQ(ClockText(1, 2003, 1, 5, 0, 0, 58), "[Son, 05.01.2003 00:00]");
  EXPECT_EQ(ClockText(7, 2003, 1, 4, 23, 59, 59).size(), static_cast<size_t>(kClockWidth));
}

// Polls the console until done() holds or a few seconds have passed.
template <typename Done>
bool Eventually(Done done) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // One last look, for a condition that came true during the final sleep.
  return done();
}

TEST(Clock, WritesItsCellsAtTheRightEndOfTheTopRowAndBlinks) {
  test::FakeClock clock("2027-01-04 10:00:00", ClockRuns::kOn);
  HeadlessConsole h;
  Console& con = h.con;
  con.WriteAbs(1, 1, std::string(80, '-'), 0x1F);
  con.BeginScreen();
  EXPECT_FALSE(con.ClockRunning());
  con.StartClock();
  con.StartClock();  // running already: nothing happens
  EXPECT_TRUE(con.ClockRunning());
  ASSERT_TRUE(Eventually([&] { return con.CellAt(57, 1).ch == '['; }));
  // Columns 57 to 79 on 80 columns, in EditColor; the drawing shows them too.
  std::string text = h.Text(57, 1, 23);
  // Index 19, column 76, is left out: it is the separator, which may be in either state.
  EXPECT_EQ(text.substr(0, 19), "[Mon, 04.01.2027 10") << text;
  EXPECT_EQ(text.substr(20), "00]") << text;
  for (int x = 57; x <= 79; ++x) EXPECT_EQ(con.CellAt(x, 1).attr, kClockAttr) << x;
  EXPECT_EQ(con.CellAt(56, 1), (Cell{'-', 0x1F}));
  EXPECT_EQ(con.CellAt(80, 1), (Cell{'-', 0x1F}));
  EXPECT_TRUE(Eventually([&] { return h.DrawnCell(57, 1).ch == '['; }));
  // The separator changes once a second.
  std::set<uint8_t> separators;
  EXPECT_TRUE(Eventually([&] {
    separators.insert(con.CellAt(76, 1).ch);
    return separators.count(':') && separators.count(0xFA);
  }));
  con.StopClock();
  EXPECT_FALSE(con.ClockRunning());
  con.WriteAbs(57, 1, std::string(23, '-'), 0x1F);
  // Longer than the one second between two changes of the separator, so a clock still running
  // would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(h.Text(57, 1, 23), std::string(23, '-'));  // stopped: nothing more is written
}

// The clock ends one column before the edge: 77 to 99 on 100 columns.
TEST(Clock, FollowsTheScreenWidth) {
  HeadlessConsole h(100, 30);
  h.con.StartClock();
  ASSERT_TRUE(Eventually([&] { return h.con.CellAt(77, 1).ch == '['; }));
  EXPECT_EQ(h.con.CellAt(99, 1).ch, ']');
  h.con.StopClock();
}

}  // namespace
}  // namespace zintra
