/*
 * Checks the helpers for numbers, dates, files and the log against exact texts and values, mostly
 * from tables that a loop runs through. Date and log tests depend on the current time, so they put
 * a FakeClock in place before the first call and move it with Set; it acts until its scope ends.
 * Tests that write files create a TempProgramDir first, and WriteLog then finds its place there
 * without being given a path.
 */
#include "base/dates.h"
#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "support/fake_clock.h"
#include "support/test_env.h"

namespace zintra {
namespace {

struct NumberCase {
  std::string got, want;
};

TEST(Helpers, NumberTexts) {
  // The second argument is a minimum width, filled with blanks on the left: IntStr(42, 5) gives
  // three blanks and 42, while 12345678.9 in width 4 comes out uncut. The literal with \xF1 is
  // split in two because a hex escape would otherwise swallow the digits after it.
  const NumberCase cases[] = {
      {SignedStr(0, 8, 2), "   \xF1" "0.00"},
      {SignedStr(1.5, 0, 1), "+1.5"},
      {SignedStr(-2.25, 7, 2), "  -2.25"},
      {SignedStrTrim(-0.5, 1, 1), "-0.5"},
      {SignedStrTrim(3, 0, 1), "+3"},
      {SignedStrTrim(1.25, 0, 2), "+1.25"},
      {SignedStrTrim(0, 0, 2), "+0"},
      {RealStr(1234.567, 10, 2), "   1234.57"},
      {RealStr(-0.5, 0, 1), "-0.5"},
      {RealStr(12345678.9, 4, 1), "12345678.9"},
      {IntStr(42, 5), "   42"},
      {IntStr(-7, 0), "-7"},
      {StrOfChar('-', 3), "---"},
      {JNStr(1), "J"},
      {JNStr(2), "N"},
      {CommaToPoint("1,2,3"), "1.2.3"},
      {HtmlText("<b>M&M \"x\"</b>"), "&lt;b&gt;M&amp;M \"x\"&lt;/b&gt;"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Half away from zero on the decimal value, as a spreadsheet's ROUND: the
// value is read at 15 significant digits first.
TEST(Helpers, NumberTextsRoundHalfAwayFromZero) {
  // 152.5 / 4 is exactly 38.125, a true tie: it must give 38.13, where rounding ties to even would
  // give 38.12.
  const NumberCase cases[] = {
      {RealStr(0.125, 0, 2), "0.13"},
      {RealStr(2.675, 0, 2), "2.68"},
      {RealStr(152.5 / 4, 0, 2), "38.13"},
      {RealStr(2.6749999999999998, 0, 2), "2.68"},  // stored below 2.675, shown as 2.675
      {RealStr(2.67499999, 0, 2), "2.67"},          // a real 2.67499999 stays below
      {RealStr(-0.125, 0, 2), "-0.13"},
      {RealStr(9.995, 6, 2), " 10.00"},
      {RealStr(0.5, 0, 0), "1"},
      {RealStr(0.05, 0, 0), "0"},
      {RealStr(0.005, 0, 2), "0.01"},
      {RealStr(0.0004, 0, 2), "0.00"},
      {RealStr(1e20, 0, 1), "100000000000000000000.0"},
      {RealStr(1.0000005, 0, 6), "1.000001"},
      {RealStr(0, 0, 3), "0.000"},
      {SignedStr(0.125, 0, 2), "+0.13"},
      {SignedStr(-2.675, 0, 2), "-2.68"},
      {SignedStrTrim(0.25, 0, 1), "+0.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Helpers, ShortestNumberTextReadsBackTheSameValue) {
  const NumberCase cases[] = {
      {ShortestStr(0.0345), "0.0345"}, {ShortestStr(100), "100"},    {ShortestStr(-0.0), "0"},
      {ShortestStr(0.1 + 0.2), "0.30000000000000004"}, {ShortestStr(152.5 / 3), "50.833333333333336"},
      {GroupThousands(std::string_view("1234567.500")), "1.234.567.500"},
      {GroupThousands(std::string_view("-1000.000")), "-1.000.000"},
      {GroupThousands(std::string_view("999.000")), "999.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // Compared for exact equality, since the text has to carry the full precision of a double, down
  // to 4.9e-324, the smallest one above zero.
  for (double v : {1e-7, 123456789.123, 1.0 / 3, -2.5e300, 4.9e-324}) {
    const RealResult back = StrToReal(ShortestStr(v));
    EXPECT_TRUE(back.ok) << v;
    EXPECT_EQ(back.value, v);
  }
}

TEST(Helpers, StrToReal) {
  // Comma and point both serve as the decimal sign, but not together. A refused text must also
  // leave the value at 0, which the loop checks along with ok.
  struct Case {
    const char* text;
    double value;
    bool ok;
  } cases[] = {
      {"12,5", 12.5, true}, {"  7  ", 7, true},   {"abc", 0, false}, {"1.234,5", 0, false},
      {"-3.5", -3.5, true}, {"+2", 2, true},      {"1e3", 1000, true}, {"", 0, false},
      {"5.", 5, true},      {".5", 0.5, true},    {"1e", 0, false},   {"0x10", 0, false},
      {"inf", 0, false},    {"\t9\r\n", 9, true}, {"1 2", 0, false},
      // only the first 25 characters count
      {"1234567890123456789012345x", 1234567890123456789012345.0, true},
  };
  for (const auto& c : cases) {
    auto r = StrToReal(c.text);
    EXPECT_EQ(r.ok, c.ok) << c.text;
    EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
  }
}

TEST(Helpers, NormDate) {
  // A year without a date is this year's; one below 100 is this century's.
  test::FakeClock clock("2026-12-31 23:59:59");
  // An empty want means the entry is refused: 31.02.2003 is not rolled over into March.
  struct Case {
    std::string typed, want;
  } cases[] = {
      {"1,2,2003", "01.02.2003"}, {"31.02.2003", ""},        {"5.3.02", "05.03.2002"},
      {"29.02.2004", "29.02.2004"}, {"29.02.2003", ""},      {"7.8", "07.08.2026"},
      {"7.8.", "07.08.2026"},     {"", ""},                  {"abc", ""},
      {"1.13.2003", ""},          {"0.1.2003", ""},          {"1.2.3.4", ""},
      {" 24.12.2002 ", "24.12.2002"},
      // any year below 100 is this century's, however many digits were typed
      {"5.3.002", "05.03.2002"},
      {"1.1.0099", "01.01.2099"},
      {"1.1.0", "01.01.2000"},
      // always four digits of year; a fifth does not fit the field
      {"1.1.150", "01.01.0150"},  {"1.1.10000", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormDate(c.typed), c.want) << c.typed;
  // A second later the year has turned; in the next century so has the century.
  clock.Set("2027-01-01 00:00:00");
  EXPECT_EQ(NormDate("7.8"), "07.08.2027");
  clock.Set("2100-01-01");
  EXPECT_EQ(NormDate("5.3.02"), "05.03.2102");
}

TEST(ProgramClock, FixedStandsRunningRunsThenTheSystemsAgain) {
  const double at = EncodeDate(2027, 1, 4) + EncodeTime(10, 0, 0);
  {
    // The inner block ends the fake clock's life, so the checks after it see the system's time
    // again.
    test::FakeClock clock(at);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Now(), at);
    EXPECT_EQ(Today(), EncodeDate(2027, 1, 4));
    clock.Set("2027-01-04 10:00:00", ClockRuns::kOn);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GT(Now(), at);
    // Times are counted in days, so 60.0 / 86400 is one minute: room for a slow machine, yet
    // enough to show the clock started at the set time.
    EXPECT_LT(Now(), at + 60.0 / 86400);
  }
  // Read before Now() is called, so a second may tick over in between; the tolerance of two
  // seconds covers that.
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  EXPECT_NEAR(Now(), EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
                         EncodeTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
              2.0 / 86400);
}

TEST(Helpers, DatesAndWeeks) {
  // Dates are day numbers counted from 30.12.1899, with the time of day as the fraction.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(2001, 4, 19), 37000);
  // ISO weeks belong to the year of their Thursday: Saturday 1.1.2005 still lies in week 53 of
  // 2004, and Monday 29.12.2003 already in week 1 of 2004.
  EXPECT_EQ(IsoWeek(EncodeDate(2005, 1, 1)), 53);
  EXPECT_EQ(IsoWeek(EncodeDate(2003, 12, 29)), 1);
  EXPECT_EQ(IsoWeek(EncodeDate(2002, 12, 19)), 51);
  // Sunday is 1, so Thursday is 5; kWeekdays2 is indexed with the same numbers.
  EXPECT_EQ(DayOfWeek(EncodeDate(2002, 12, 19)), 5);  // Thursday
  EXPECT_STREQ(kWeekdays2[DayOfWeek(EncodeDate(2002, 12, 22))], "So");
  double dt = EncodeDate(2002, 12, 19) + EncodeTime(17, 35, 0);
  EXPECT_EQ(DateTimeIso(dt), "2002-12-19 17:35:00");
  EXPECT_EQ(DateDe(dt), "19.12.2002");
  EXPECT_EQ(TimeHM(dt), "17:35");
  double back = 0;
  ASSERT_TRUE(ParseIsoDateTime("2002-12-19 17:35:00", back));
  EXPECT_EQ(DateTimeIso(back), "2002-12-19 17:35:00");
  EXPECT_FALSE(ParseIsoDateTime("2002-13-19", back));
  EXPECT_FALSE(ParseIsoDateTime("19.12.2002", back));
}

TEST(Helpers, ReplaceAllRepeatsUntilNoneLeft) {
  std::string s = "a    b  c";
  // One pass turns the four blanks into two, so a second pass is needed to reach one.
  ReplaceAll(s, "  ", " ");
  EXPECT_EQ(s, "a b c");
  std::string t = "x";
  // The replacement contains the search text, so repeating until none is left would run forever;
  // one pass is expected here.
  ReplaceAll(t, "x", "xx");  // must end
  EXPECT_EQ(t, "xx");
}

TEST(Helpers, WriteLogCreatesThenAppends) {
  test::TempProgramDir dir;
  test::FakeClock clock("2026-12-31 23:59:58");
  WriteLog("erste");
  clock.Set("2027-01-01 00:00:00");
  // The message holds single-byte console characters; the log is UTF-8, so \x81 arrives as the two
  // bytes C3 BC.
  WriteLog("zweite \xAFM\x81ller\xAE");
  EXPECT_EQ(dir.Read("MyZintra.Log"),
            "Do 31.12.2026 23:59 erste\r\n"
            "Fr 01.01.2027 00:00 zweite \xC2\xBBM\xC3\xBCller\xC2\xAB\r\n");
}

// A symlink or a FIFO in the log's place is neither written through nor waited on.
TEST(Helpers, WriteLogNeverFollowsALinkNorWaitsOnAFifo) {
  test::TempProgramDir dir;
  dir.Write("victim", "unberuehrt");
  std::filesystem::create_symlink(dir.path() + "victim", dir.path() + "MyZintra.Log");
  WriteLog("eintrag");
  EXPECT_EQ(dir.Read("victim"), "unberuehrt");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "MyZintra.Log"));

  // Removes the link itself, not its target, to free the name for the FIFO.
  std::filesystem::remove(dir.path() + "MyZintra.Log");
  ASSERT_EQ(mkfifo((dir.path() + "MyZintra.Log").c_str(), 0600), 0);
  // A blocking open for writing would wait here for a reader and hang the test.
  WriteLog("eintrag");  // returns: nobody reads the FIFO
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path() + "MyZintra.Log"));
}

TEST(Helpers, ForceDirAndDeleteFiles) {
  test::TempProgramDir dir;
  std::string deep = dir.path() + "a/b/c";
  EXPECT_TRUE(ForceDir(deep));
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  dir.Write("x.DFK", "1");
  dir.Write("y.DFK", "2");
  dir.Write("keep.txt", "3");
  // Write protection on the file must not stop the deletion.
  chmod((dir.path() + "y.DFK").c_str(), 0444);
  EXPECT_TRUE(DeleteFiles(dir.path() + "*.DFK"));
  EXPECT_FALSE(dir.Exists("x.DFK"));
  EXPECT_FALSE(dir.Exists("y.DFK"));
  EXPECT_TRUE(dir.Exists("keep.txt"));
  // A pattern that matches nothing counts as failure.
  EXPECT_FALSE(DeleteFiles(dir.path() + "*.none"));
}

}  // namespace
}  // namespace zintra
