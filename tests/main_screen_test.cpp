/*
 * Draws the main screen into a test console and compares its text cells and colour attributes with
 * fixed expectations. Most tests share a fixture that seeds one set of holdings under a fixed
 * clock, loads a depot into app.pf and then runs the drawing functions over it. Tests then change
 * a setting, a holding or the depot, redraw all or one line, and read rows back through env. Two
 * tests at the end build an environment of their own, for figures of extreme size and for a
 * smaller screen.
 */
#include "ui/main_screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/dates.h"
#include "portfolio/figures.h"
#include "storage/load.h"
#include "storage/load_sorted.h"
#include "support/fake_clock.h"
#include "support/main_screen_env.h"

namespace zintra {
namespace {

using test::Columns;
using test::SeedHolding;
using test::SeedQuote;

using test::Friday;
using test::SeedKinds;

class MainScreenTest : public ::testing::Test {
 protected:
  // The holding days count to today; the holdings are bought relative to it.
  test::FakeClock clock{"2027-01-04 10:00:00"};
  // The order of these members matters: the clock is set before the environment is built, and app
  // refers into env, so env has to come first.
  test::ScreenEnv env{"main_screen"};
  App& app = env.app;
  MainView view;

  void SetUp() override {
    SeedKinds(env);
    app.cfg.STEUERFREI = 365;
    app.pf.ShownDay = Friday();
  }
  // Loading comes first because the drawing functions take the holdings from app.pf. The detail
  // panel is drawn for position 1, even when the depot is empty.
  void Show(int depot = 1) {
    LoadSorted(app.db, app.pf, depot, app.cfg.SORTIEREN);
    SetupMainScreen(app, view);
    DrawDayDisplay(app);
    DrawScrollMarks(app, view);
    DrawDetail(app, 1);
  }
  // 78 cells from column 2 are columns 2 to 79, the row without its frame.
  std::string Inside(int y) const { return env.Row(y, 2, 78); }
};

TEST_F(MainScreenTest, BarIsTheLineXorInvers) {
  Show();
  // Index 0 stands for column 2, hence the x - 2 below. XOR undoes itself, so the check holds
  // whether the toggle sets the bar or removes it.
  std::vector<uint8_t> withBar;
  for (int x = 2; x <= 79; ++x) withBar.push_back(env.Attr(x, 3));
  ToggleBar(app, 1, 1, 78);
  for (int x = 2; x <= 79; ++x)
    EXPECT_EQ(env.Attr(x, 3), withBar[x - 2] ^ app.cfg.COLORINVERS) << x;
  EXPECT_EQ(env.Attr(1, 3) , app.cfg.COLORNORMAL);  // the frame is not part of it
}

// What discreet mode shows is in whole_screens_test; here it is left again.
TEST_F(MainScreenTest, DiscreetModeLeavesNoBlanksBehind) {
  app.cfg.DISKRET = true;
  Show();
  app.cfg.DISKRET = false;
  Repaint(app, view);
  EXPECT_EQ(env.Row(21, 65, 4), "oder");
  EXPECT_EQ(env.Row(3, 29, 6), " 10.00");
}

TEST_F(MainScreenTest, EmptyDepot) {
  env.NameDepot(2, "Leer");
  Show(2);
  for (int y = 3; y <= 12; ++y) EXPECT_EQ(Inside(y), std::string(78, ' ')) << y;
  // The bar stands on the first list row even when there is no holding to mark.
  EXPECT_EQ(env.Attr(2, 3), app.cfg.COLORNORMAL ^ app.cfg.COLORINVERS);
  for (int y = 15; y <= 20; ++y) EXPECT_EQ(Inside(y), std::string(78, ' ')) << y;
  EXPECT_EQ(Inside(21), Columns({{2, "      Depot:"}, {15, "Leer"}}));
  // The literal is split after \xF1 because a hex escape takes in every hex digit that follows,
  // here the 0 of the figure.
  EXPECT_EQ(Inside(23), Columns({{2, "Ver\x84nderung Vortag:"}, {22, "\xF1" "0.00% (\xF1" "0.00 EUR)"}}));
  // Without a purchase total the percentage stands one column further right.
  EXPECT_EQ(Inside(24), Columns({{2, "Depotwert Kauf:"}, {17, "      0.00"}, {28, "Ist:"}, {32, "      0.00"},
                                 {43, "GewinnE:"}, {51, "     \xF1" "0.00"}, {62, "Gewinn%:"},
                                 {72, "   \xF1" "0.00"}}));
  EXPECT_EQ(env.Row(3, 1, 1), "\xB3");
  EXPECT_EQ(env.Row(4, 1, 1), "\xB3");
}

// The empty depot's percentage fills columns 72 to 79, the other form columns 71 to 78. Reading
// nine cells from 71 proves that the last digit of the empty form is gone from column 79.
TEST_F(MainScreenTest, TotalPercentageFormsDoNotMixAfterADepotSwitch) {
  env.NameDepot(2, "Leer");
  Show(2);
  app.pf.CurrentDepot = 1;
  LoadAktien(app.db, app.pf, 1);
  Repaint(app, view);
  EXPECT_EQ(env.Row(24, 71, 9), "   -6.06 ");
}

TEST_F(MainScreenTest, DaysHeldAreCalendarDaysToTodayCappedAt9999) {
  Show();
  TAktie& a = app.pf.Aktien[1];
  // At 10:00 the clock is about 0.42 into the day, so a plain difference would be about -0.48.
  // Only whole days may be compared to get 0.
  a.KaufDatum = std::floor(Today()) + 0.9;  // bought today, late
  EXPECT_EQ(CalcHalteTage(a, Now()), 0);
  // The calculation returns the full 12345; the cap belongs to the drawn line, whose column has
  // four digits.
  a.KaufDatum = std::floor(Today()) - 12345;
  EXPECT_EQ(CalcHalteTage(a, Now()), 12345);
  DrawLine(app, 1, 1);
  EXPECT_EQ(env.Row(3, 55, 4), "9999");
}

TEST_F(MainScreenTest, QuoteIsCurrentIgnoresTheTimeOfDay) {
  TAktie a;
  // 0.99 is late on the shown Friday and still counts; 0.01 before Friday is late on Thursday and
  // does not, though it is only about 14 minutes from midnight.
  a.AktKursZeit = Friday() + 0.99;
  EXPECT_TRUE(QuoteIsCurrent(app, a));
  a.AktKursZeit = Friday() - 0.01;
  EXPECT_FALSE(QuoteIsCurrent(app, a));
}

// A figure too wide for its column fills it with "*", in the list, the
// panel and the totals alike, and every other figure stays in its place.
TEST(MainScreenFigures, TooWideForItsColumnIsARowOfStars) {
  test::ScreenEnv env("main_screen_wide");
  App& app = env.app;
  // The price of 1e308 overflows the purchase and gain columns, while the loss still fits as
  // -100.00%. The purchase date far in the future makes the days held a negative number too long
  // for its column.
  int riese = env.StoreHolding({.wkn = "111111", .symbol = "A", .name = "Riese", .kaufKurs = 1e308, .stueck = 1,
                                .kaufDatum = EncodeDate(2999, 1, 4)});
  env.AddQuote(riese, {.zeit = Friday() + 0.5, .kurs = 1, .vortag = 1});
  int zwerg = env.StoreHolding({.wkn = "222222", .symbol = "B", .name = "Zwerg", .kaufKurs = 1, .stueck = 1,
                                .kaufDatum = Today() - 10});
  env.AddQuote(zwerg, {.zeit = Friday() + 0.5, .kurs = 1e308, .vortag = 1});
  app.pf.ShownDay = Friday();
  MainView view;
  LoadAktien(app.db, app.pf, 1);
  SetupMainScreen(app, view);
  DrawDayDisplay(app);
  DrawScrollMarks(app, view);
  DrawDetail(app, 2);
  auto inside = [&](int y) { return env.Row(y, 2, 78); };
  EXPECT_EQ(inside(2), Columns({{2, "WKN Name        Kaufpreis   St\x81" "ck      Kurs  Vortag% Tage  "
                                    "Gewinn EUR  Gewinn%"}}));
  EXPECT_EQ(inside(3), Columns({{2, "111111 Riese"}, {19, "*********"}, {29, "  1.00"}, {36, "     1.00"},
                                {46, "  \xF1" "0.00%"}, {56, "***"}, {61, "*********"}, {71, " -100.00%"}}));
  EXPECT_EQ(inside(4), Columns({{2, "222222 Zwerg"}, {18, "     1.00"}, {29, "  1.00"}, {37, "********"},
                                {47, "*******"}, {55, "  10"}, {61, "*********"}, {72, "*******"}}));
  EXPECT_EQ(inside(20), Columns({{2, "Kurs in EUR:"}, {16, std::string(25, '*')}, {42, "Vortagkurs:"},
                                 {54, "      1.00"}, {65, "oder"}, {70, "*********"}}));
  EXPECT_EQ(inside(21), Columns({{2, "      Depot:"}, {15, "Standard"}, {42, "Aktienwert:"}, {55, "*********"},
                                 {65, "oder"}, {70, "*********"}}));
  EXPECT_EQ(inside(23), Columns({{2, "Ver\x84nderung Vortag:"}, {23, std::string(12, '*') + " % ( " +
                                                                     std::string(16, '*') + "  EUR)"}}));
  // A double of 1e308 cannot take up the other holding's 1 euro. Both totals therefore come out
  // equal and the gain in euros is zero, next to a percentage of stars.
  EXPECT_EQ(inside(24), Columns({{2, "Depotwert Kauf:"}, {18, "*********"}, {28, "Ist:"}, {33, "*********"},
                                 {43, "GewinnE:"}, {51, "     \xF1" "0.00"}, {62, "Gewinn%:"}, {72, "*******"}}));
}

TEST(MainScreenSize, NarrowScreenKeepsTheRightFrame) {
  test::ScreenEnv env("main_screen_narrow", 60, 20);
  SeedKinds(env);
  env.app.pf.ShownDay = Friday();
  LoadAktien(env.app.db, env.app.pf, 1);
  MainView view;
  SetupMainScreen(env.app, view);
  DrawDetail(env.app, 1);
  // With 20 rows b is 8, so rows 8 and 9 are skipped and the frame is checked in rows 2 to 7 and
  // 10 to 19.
  const int b = 20 - 12;
  for (int y = 2; y < 20; ++y) {
    if (y == b || y == b + 1) continue;  // the corners between the boxes
    EXPECT_EQ(env.con.CellAt(60, y).ch, 0xB3) << y;
  }
}

}  // namespace
}  // namespace zintra
