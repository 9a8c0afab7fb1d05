#include "ui/main_screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/dates.h"
#include "portfolio/figures.h"
#include "portfolio/sort_orders.h"
#include "storage/load.h"
#include "support/fake_clock.h"
#include "support/main_screen_env.h"
#include "support/screen_text.h"

namespace zintra {
namespace {

using test::Columns;
using test::SeedHolding;
using test::SeedQuote;

// Functions, not constants: the date arithmetic must not run before main.
double Friday() { return EncodeDate(2002, 12, 20); }
double Thursday() { return EncodeDate(2002, 12, 19); }

// One holding of each kind on Friday 20.12.2002, sorted by symbol A..E.
void SeedKinds(test::ScreenEnv& env) {
  const double today = Today();
  int a = env.StoreHolding({.wkn = "716460", .symbol = "A", .boerse = "F", .name = "SAP AG",
                          .kaufKurs = 100, .stueck = 10, .kaufDatum = today - 100});
  env.AddQuote(a, {.zeit = Thursday() + EncodeTime(17, 0, 0), .kurs = 105, .vortag = 104,
                   .hoch = 115, .tief = 100, .volumen = 10});
  env.AddQuote(a, {.zeit = Friday() + EncodeTime(17, 35, 0), .kurs = 110, .vortag = 105,
                   .hoch = 112, .tief = 104, .volumen = 1234567});
  int b = env.StoreHolding({.symbol = "B", .name = "Beobachtungsposten AG", .kaufKurs = 20,
                          .stueck = 5, .kaufDatum = today - 10, .beobachten = 1});
  env.AddQuote(b, {.zeit = Friday() + 0.5, .kurs = 10, .vortag = 12});
  int c = env.StoreHolding({.symbol = "C", .kaufKurs = 30, .stueck = 10, .kaufDatum = today - 50});
  env.AddQuote(c, {.zeit = Thursday() + 0.5, .kurs = 31, .vortag = 29});
  int d = env.StoreHolding({.wkn = "840400", .symbol = "D", .name = "Allianz", .kaufKurs = 10,
                          .stueck = 100, .kaufDatum = today - 400});
  env.AddQuote(d, {.zeit = Friday() + 0.5, .kurs = 12, .vortag = 12});
  int e = env.StoreHolding({.wkn = "A1", .symbol = "E", .name = "Minus", .kaufKurs = 50,
                          .stueck = 20, .kaufDatum = today - 1});
  env.AddQuote(e, {.zeit = Friday() + 0.5, .kurs = 40, .vortag = 42});
}

class MainScreenTest : public ::testing::Test {
 protected:
  // The holding days count to today; the holdings are bought relative to it.
  test::FakeClock clock{"2027-01-04 10:00:00"};
  test::ScreenEnv env{"main_screen"};
  App& app = env.app;
  MainView view;

  void SetUp() override {
    SeedKinds(env);
    app.cfg.STEUERFREI = 365;
    app.pf.ShownDay = Friday();
  }
  void Show(int depot = 1) {
    LoadAktien(app.db, app.pf, depot);
    SortAktien(app.pf, app.cfg.SORTIEREN);
    SetupMainScreen(app, view);
    DrawDayDisplay(app);
    DrawScrollMarks(app, view);
    DrawDetail(app, 1);
  }
  std::string Inside(int y) const { return env.Row(y, 2, 78); }
};

TEST_F(MainScreenTest, TheWholeScreen) {
  Show();
  std::string expected = R"(┌[Fre, 20.12.2002]─────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%│
│716460 SAP AG      100.00   10.00    110.00   +4.76%  100     +100.00  +10.00%│
│Beobachtungspost    20.00    5.00     10.00  -16.67%   10      -50.00  -50.00%│
│C                   30.00   10.00      0.00   ±0.00%   50     -300.00 -100.00%│
│840400 Allianz      10.00  100.00     12.00   ±0.00%  400     +200.00  +20.00%│
│A1 Minus            50.00   20.00     40.00   -4.76%    1     -200.00  -20.00%│
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
│                                                                              │
└──────────────────────────────────────────────────────────────────────────────┘
┌──────────────────────────────────────────────────────────────────────────────┐
│       Name: SAP AG                                                           │
│  Kaufdatum: PURCHASED Börse: F   Währung: EUR Faktor: 1.000000              │
│                                        Kursspanne:     104.00 bis     112.00 │
│  Kursdatum: Fre, 20.12.2002 17:35Uhr   Höchstkurs:     115.00 am: 19.12.2002 │
│ Handelsvol: 1.234.567                  Tiefstkurs:     100.00 am: 19.12.2002 │
│Kurs in EUR:     110.00                 Vortagkurs:     105.00 oder     +5.00 │
│      Depot: Standard                   Aktienwert:    1100.00 oder    +50.00 │
│                                                                              │
│Veränderung Vortag: +0.32% (+10.00 EUR)                                       │
│Depotwert Kauf:   3300.00 Ist:   3100.00 GewinnE:   -200.00 Gewinn%:    -6.06 │
└──────────────────────────────────────────────────────────────────────────────┘)";
  // The holdings were bought relative to today, so their holding days stay put.
  expected.replace(expected.find("PURCHASED"), 9, DateDe(Today() - 100));
  EXPECT_EQ(test::ScreenText(env.con), expected);
}

TEST_F(MainScreenTest, BoxesHeaderAndDay) {
  Show();
  EXPECT_EQ(env.Row(1, 1, 19), "\xDA[Fre, 20.12.2002]\xC4");
  EXPECT_EQ(env.Attr(2, 1), app.cfg.EditColor);
  EXPECT_EQ(Inside(2), Columns({{2, "WKN Name        Kaufpreis   St\x81" "ck      Kurs  Vortag% Tage  "
                                    "Gewinn EUR  Gewinn%"}}));
  EXPECT_EQ(env.Attr(2, 2), app.cfg.COLORNORMALHI);
  const std::pair<std::pair<int, int>, uint8_t> corners[] = {
      {{1, 1}, 0xDA}, {{80, 13}, 0xD9}, {{1, 14}, 0xDA}, {{80, 25}, 0xD9}, {{1, 8}, 0xB3}};
  for (auto [pos, ch] : corners) EXPECT_EQ(env.con.CellAt(pos.first, pos.second).ch, ch);
}

TEST_F(MainScreenTest, ListLinesOfEachKind) {
  Show();
  EXPECT_EQ(Inside(3), Columns({{2, "716460 SAP AG"}, {18, "   100.00"}, {29, " 10.00"}, {36, "   110.00"},
                                {46, "  +4.76%"}, {55, " 100"}, {60, "    +100.00"}, {71, "  +10.00%"}}));
  EXPECT_EQ(Inside(4), Columns({{2, "Beobachtungspost"}, {18, "    20.00"}, {29, "  5.00"}, {36, "    10.00"},
                                {46, " -16.67%"}, {55, "  10"}, {60, "     -50.00"}, {71, "  -50.00%"}}));
  EXPECT_EQ(Inside(5), Columns({{2, "C"}, {18, "    30.00"}, {29, " 10.00"}, {36, "     0.00"},
                                {46, "  \xF1" "0.00%"}, {55, "  50"}, {60, "    -300.00"}, {71, " -100.00%"}}));
  EXPECT_EQ(Inside(6), Columns({{2, "840400 Allianz"}, {18, "    10.00"}, {29, "100.00"}, {36, "    12.00"},
                                {46, "  \xF1" "0.00%"}, {55, " 400"}, {60, "    +200.00"}, {71, "  +20.00%"}}));
  EXPECT_EQ(Inside(7), Columns({{2, "A1 Minus"}, {18, "    50.00"}, {29, " 20.00"}, {36, "    40.00"},
                                {46, "  -4.76%"}, {55, "   1"}, {60, "    -200.00"}, {71, "  -20.00%"}}));
  EXPECT_EQ(Inside(8), std::string(78, ' '));

  ToggleBar(app, 1, 1, 78);

  const TConfig& c = app.cfg;
  struct Expect {
    int row, col;
    uint8_t attr;
  };
  const Expect cases[] = {
      // owned, current quote, gains
      {3, 2, c.COLORNORMAL}, {3, 18, c.COLORNORMAL}, {3, 29, c.COLORNORMAL}, {3, 36, c.COLORNORMAL},
      {3, 46, c.COLORPLUS}, {3, 53, c.COLORPLUS}, {3, 55, c.COLORNORMAL}, {3, 60, c.COLORPLUS},
      {3, 71, c.COLORPLUS}, {3, 79, c.COLORPLUS}, {3, 27, c.COLORNORMAL},
      // watched: everything in its colour but the blanks between the columns
      {4, 2, c.COLORBEOBACHTEN}, {4, 18, c.COLORBEOBACHTEN}, {4, 29, c.COLORBEOBACHTEN},
      {4, 36, c.COLORBEOBACHTEN}, {4, 46, c.COLORBEOBACHTEN}, {4, 55, c.COLORBEOBACHTEN},
      {4, 60, c.COLORBEOBACHTEN}, {4, 71, c.COLORBEOBACHTEN}, {4, 27, c.COLORNORMAL},
      {4, 35, c.COLORNORMAL}, {4, 59, c.COLORNORMAL},
      // no quote on the shown day
      {5, 36, c.COLORKURSDATUM}, {5, 44, c.COLORKURSDATUM}, {5, 46, c.COLORPLUS}, {5, 60, c.COLORMINUS},
      // held longer than STEUERFREI
      {6, 55, c.COLORSTEUERFREI}, {6, 58, c.COLORSTEUERFREI},
      // losses
      {7, 46, c.COLORMINUS}, {7, 55, c.COLORNORMAL}, {7, 60, c.COLORMINUS}, {7, 71, c.COLORMINUS},
  };
  for (const Expect& e : cases) EXPECT_EQ(env.Attr(e.col, e.row), e.attr) << e.row << "/" << e.col;
}

TEST_F(MainScreenTest, BarIsTheLineXorInvers) {
  Show();
  std::vector<uint8_t> withBar;
  for (int x = 2; x <= 79; ++x) withBar.push_back(env.Attr(x, 3));
  ToggleBar(app, 1, 1, 78);
  for (int x = 2; x <= 79; ++x)
    EXPECT_EQ(env.Attr(x, 3), withBar[x - 2] ^ app.cfg.COLORINVERS) << x;
  EXPECT_EQ(env.Attr(1, 3) , app.cfg.COLORNORMAL);  // the frame is not part of it
}

TEST_F(MainScreenTest, DetailPanel) {
  Show();
  const std::string kauf = DateDe(std::floor(Today()) - 100);
  EXPECT_EQ(Inside(15), Columns({{2, "       Name:"}, {15, "SAP AG"}}));
  EXPECT_EQ(Inside(16), Columns({{2, "  Kaufdatum:"}, {15, kauf}, {26, "B\x94rse:"}, {33, "F"},
                                 {37, "W\x84hrung:"}, {46, "EUR"}, {50, "Faktor:"}, {58, "1.000000"}}));
  EXPECT_EQ(Inside(17), Columns({{42, "Kursspanne:"}, {54, "    104.00"}, {65, "bis"}, {69, "    112.00"}}));
  EXPECT_EQ(Inside(18), Columns({{2, "  Kursdatum:"}, {15, "Fre, 20.12.2002 17:35Uhr"}, {42, "H\x94" "chstkurs:"},
                                 {54, "    115.00"}, {65, "am:"}, {69, "19.12.2002"}}));
  EXPECT_EQ(Inside(19), Columns({{2, " Handelsvol:"}, {15, "1.234.567"}, {42, "Tiefstkurs:"},
                                 {54, "    100.00"}, {65, "am:"}, {69, "19.12.2002"}}));
  EXPECT_EQ(Inside(20), Columns({{2, "Kurs in EUR:"}, {15, "    110.00"}, {42, "Vortagkurs:"},
                                 {54, "    105.00"}, {65, "oder"}, {69, "     +5.00"}}));
  EXPECT_EQ(Inside(21), Columns({{2, "      Depot:"}, {15, "Standard"}, {42, "Aktienwert:"},
                                 {54, "   1100.00"}, {65, "oder"}, {69, "    +50.00"}}));
  const TConfig& c = app.cfg;
  const std::pair<std::pair<int, int>, uint8_t> colours[] = {
      {{2, 15}, c.COLORNORMAL},   {{15, 15}, c.COLORFIX},     {{74, 15}, c.COLORFIX},
      {{15, 16}, c.COLORFIX},     {{33, 16}, c.COLORFIX},     {{58, 16}, c.COLORFIX},
      {{26, 16}, c.COLORNORMAL},  {{54, 17}, c.COLORNORMALHI}, {{15, 18}, c.COLORNORMALHI},
      {{69, 19}, c.COLORNORMALHI}, {{15, 20}, c.COLORNORMALHI}, {{78, 20}, c.COLORPLUS},
      {{15, 21}, c.COLORFIX},     {{54, 21}, c.COLORNORMALHI}, {{78, 21}, c.COLORPLUS},
  };
  for (auto [pos, attr] : colours) EXPECT_EQ(env.Attr(pos.first, pos.second), attr) << pos.first << "/" << pos.second;
}

TEST_F(MainScreenTest, TotalsLeaveWatchedOut) {
  Show();
  EXPECT_EQ(Inside(23), Columns({{2, "Ver\x84nderung Vortag:"}, {22, "+0.32% (+10.00 EUR)"}}));
  EXPECT_EQ(Inside(24), Columns({{2, "Depotwert Kauf:"}, {17, "   3300.00"}, {28, "Ist:"}, {32, "   3100.00"},
                                 {43, "GewinnE:"}, {51, "   -200.00"}, {62, "Gewinn%:"}, {71, "   -6.06"}}));
  const TConfig& c = app.cfg;
  EXPECT_EQ(env.Attr(22, 23), c.COLORPLUS);
  EXPECT_EQ(env.Attr(26, 24), c.COLORFIX);
  EXPECT_EQ(env.Attr(41, 24), c.COLORNORMALHI);
  EXPECT_EQ(env.Attr(60, 24), c.COLORMINUS);
  EXPECT_EQ(env.Attr(78, 24), c.COLORMINUS);
}

TEST_F(MainScreenTest, DiscreetModeHidesQuantitiesAndAmounts) {
  app.cfg.DISKRET = true;
  Show();
  EXPECT_EQ(Inside(3), Columns({{2, "716460 SAP AG"}, {18, "   100.00"}, {36, "   110.00"}, {46, "  +4.76%"},
                                {55, " 100"}, {71, "  +10.00%"}}));
  EXPECT_EQ(env.Attr(60, 3), app.cfg.COLORPLUS ^ app.cfg.COLORINVERS);  // blanks in the gain colour
  EXPECT_EQ(Inside(20), Columns({{2, "Kurs in EUR:"}, {15, "    110.00"}, {42, "Vortagkurs:"},
                                 {54, "    105.00"}, {69, "     +5.00"}}));
  EXPECT_EQ(Inside(21), Columns({{2, "      Depot:"}, {15, "Standard"}, {42, "Aktienwert:"}}));
  EXPECT_EQ(env.Attr(69, 21), app.cfg.COLORMINUS);
  EXPECT_EQ(Inside(23), Columns({{2, "Ver\x84nderung Vortag:"}, {22, "+0.32%"}}));
  EXPECT_EQ(Inside(24), Columns({{2, "Depotwert Kauf:"}, {28, "Ist:"}, {43, "GewinnE:"}, {62, "Gewinn%:"},
                                 {71, "   -6.06"}}));
  EXPECT_EQ(env.Attr(17, 24), app.cfg.COLORFIX);
  EXPECT_EQ(env.Attr(51, 24), app.cfg.COLORMINUS);

  // Switching back shows everything again, nothing of the blanks stays.
  app.cfg.DISKRET = false;
  Repaint(app, view);
  EXPECT_EQ(env.Row(21, 65, 4), "oder");
  EXPECT_EQ(env.Row(3, 29, 6), " 10.00");
}

TEST_F(MainScreenTest, EmptyDepot) {
  env.NameDepot(2, "Leer");
  Show(2);
  for (int y = 3; y <= 12; ++y) EXPECT_EQ(Inside(y), std::string(78, ' ')) << y;
  EXPECT_EQ(env.Attr(2, 3), app.cfg.COLORNORMAL ^ app.cfg.COLORINVERS);
  for (int y = 15; y <= 20; ++y) EXPECT_EQ(Inside(y), std::string(78, ' ')) << y;
  EXPECT_EQ(Inside(21), Columns({{2, "      Depot:"}, {15, "Leer"}}));
  EXPECT_EQ(Inside(23), Columns({{2, "Ver\x84nderung Vortag:"}, {22, "\xF1" "0.00% (\xF1" "0.00 EUR)"}}));
  // Without a purchase total the percentage stands one column further right.
  EXPECT_EQ(Inside(24), Columns({{2, "Depotwert Kauf:"}, {17, "      0.00"}, {28, "Ist:"}, {32, "      0.00"},
                                 {43, "GewinnE:"}, {51, "     \xF1" "0.00"}, {62, "Gewinn%:"},
                                 {72, "   \xF1" "0.00"}}));
  EXPECT_EQ(env.Row(3, 1, 1), "\xB3");
  EXPECT_EQ(env.Row(4, 1, 1), "\xB3");
}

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
  a.KaufDatum = std::floor(Today()) + 0.9;  // bought today, late
  EXPECT_EQ(CalcHalteTage(a, Now()), 0);
  a.KaufDatum = std::floor(Today()) - 12345;
  EXPECT_EQ(CalcHalteTage(a, Now()), 12345);
  DrawLine(app, 1, 1);
  EXPECT_EQ(env.Row(3, 55, 4), "9999");
}

TEST_F(MainScreenTest, QuoteIsCurrentIgnoresTheTimeOfDay) {
  TAktie a;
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
  const int b = 20 - 12;
  for (int y = 2; y < 20; ++y) {
    if (y == b || y == b + 1) continue;  // the corners between the boxes
    EXPECT_EQ(env.con.CellAt(60, y).ch, 0xB3) << y;
  }
}

TEST(MainScreenSize, WideScreenKeepsTheColumns) {
  test::ScreenEnv env("main_screen_wide", 100, 25);
  SeedKinds(env);
  env.app.pf.ShownDay = Friday();
  LoadAktien(env.app.db, env.app.pf, 1);
  MainView view;
  SetupMainScreen(env.app, view);
  EXPECT_EQ(env.Row(3, 2, 98),
            Columns({{2, "716460 SAP AG"}, {18, "   100.00"}, {29, " 10.00"}, {36, "   110.00"},
                     {46, "  +4.76%"}, {55, " 100"}, {60, "    +100.00"}, {71, "  +10.00%"}},
                    100));
  EXPECT_EQ(env.Attr(99, 3), env.app.cfg.COLORNORMAL ^ env.app.cfg.COLORINVERS);
  EXPECT_EQ(env.con.CellAt(100, 3).ch, 0xB3);
}

}  // namespace
}  // namespace zintra
