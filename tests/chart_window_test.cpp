// The chart screen as the user sees it, from a fixed history: the holding's
// chart and the depot's, on the smallest usual and a large terminal, with
// braille and with the ASCII a terminal without a UTF-8 locale shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "base/dates.h"
#include "support/fake_clock.h"
#include "support/main_screen_env.h"
#include "support/screen_text.h"
#include "ui/main_loop.h"

namespace zintra {
namespace {

const Key kEsc = CharKey(keys::kEsc), kAltX = ExtKey(keys::kAltX);

// Two years of weekday closes up to Friday 01.01.2027: a rise, a fall and a
// rise again, with the day's high and low around the close.
double FixturePrice(int k) {
  const int phase = k % 300;
  return phase < 150 ? 40 + phase * 0.2 : 70 - (phase - 150) * 0.15;
}

void SeedHistory(test::ScreenEnv& env) {
  test::SeedHolding usd;
  usd.wkn = "123456";
  usd.name = "Beispiel Inc";
  usd.kaufKurs = 50;
  usd.waehrung = "USD";
  usd.faktor = 0.9;
  usd.stueck = 10;
  usd.kaufDatum = EncodeDate(2026, 3, 2);
  const int usdId = env.StoreHolding(usd);
  test::SeedHolding eur;
  eur.wkn = "654321";
  eur.name = "Zweite AG";
  eur.kaufKurs = 20;
  eur.stueck = 5;
  eur.kaufDatum = EncodeDate(2025, 6, 2);
  const int eurId = env.StoreHolding(eur);
  int k = 0;
  for (double day = EncodeDate(2025, 1, 2); day <= EncodeDate(2027, 1, 1); ++day) {
    if (DayOfWeek(day) == 1 || DayOfWeek(day) == 7) continue;
    const double p = FixturePrice(k++);
    env.AddQuote(usdId, {day + EncodeTime(17, 30, 0), p, p, p + 1, p - 1, 1000, 0.9});
    env.AddQuote(eurId, {day + EncodeTime(17, 30, 0), 20 + k % 40 * 0.1, 20, 0, 0, 0, 1});
  }
}

struct ChartScreen {
  const char* name;
  int width, height;
  std::vector<Key> keys;  // in the chart window; Esc and Alt-X follow
  test::PlotGlyphs glyphs;
  const char* text;
};

const ChartScreen kChartScreens[] = {
#include "chart_window_screens.inc"
};

class ChartWindow : public ::testing::TestWithParam<ChartScreen> {};

TEST_P(ChartWindow, AsTheUserSeesIt) {
  const ChartScreen& s = GetParam();
  test::FakeClock clock{"2027-01-04 10:00:00"};
  test::ScreenEnv env(std::string("chart_") + s.name, s.width, s.height);
  env.UseRoleColours();
  SeedHistory(env);
  ReloadDepot(env.app);
  env.Text("G");
  for (Key k : s.keys) env.headless().PushKey(k);
  env.Keys({kEsc, kAltX});
  MainLoop(env.app);
  const size_t shown = 1 + s.keys.size();
  const std::string text =
      test::ScreenText(env.headless().ShownAtKey(shown), s.width, s.glyphs);
  if (const char* dump = std::getenv("ZINTRA_DUMP_CHARTS"))
    std::ofstream(std::string(dump) + "/" + s.name + ".txt") << text;
  EXPECT_EQ(text, s.text);
}

// The colours by role: the line in the colour of its change, the purchase
// line, its mark and the letters on the time axis in COLORFIX, the rest in
// COLORNORMAL(HI). Without colours the same cells still differ by their dots
// (solid against dotted) and letters, as the screens above show.
TEST(ChartWindowColours, EachPartInItsRole) {
  test::FakeClock clock{"2027-01-04 10:00:00"};
  test::ScreenEnv env("chart_roles");
  env.UseRoleColours();
  SeedHistory(env);
  ReloadDepot(env.app);
  env.Text("G");
  env.Keys({kEsc, kAltX});
  MainLoop(env.app);
  const std::string roles = env.ShownRoles(1);
  if (const char* dump = std::getenv("ZINTRA_DUMP_CHARTS"))
    std::ofstream(std::string(dump) + "/Roles.txt") << roles;
  EXPECT_EQ(roles, R"(nnhhhhhhhhhhhhhhhhhhhhnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhnnnnnnnnnnnfnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnfnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnpppnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnfnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnpppnnnppppnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnfnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnpppnnnnnnnnppppnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnfnnnnnnnnnnnnnnnnnnnnnnnnnnnpppnnnnnnnnnnnnnnppppnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnfnnnnnnnnnnnnnnnnnnnnnnnnnpppnnnnnnnnnnnnnnnnnnnnppppnnnn
nnnnnnnnnnnnnnnnnnnnnnnfnnnnnnnnnnnnnnnnnnnnnnpppnnnnnnnnnnnnnnnnnnnnnnnnnnppppn
nnnnnnnnnnnnnnnnnnnnnnnfnnnnnnnnnnnnnnnnnnnnpppnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnfnnnnnnnnnnnnnnnnnpppnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnfnnnnnnnnnnnnnnnpppnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnpppnnnnnnfnnnnnnnnnnnnpppnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhnffffppppfffffffffffffpppffffffffffffffffffffffffffffffffffffffffffn
nnnnnnnnnnnnnnnnnnnnppnfnnnnnnnpppnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnpfnnnnnpppnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnpfnnpppnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnpppppnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnpnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nhhhhhhhhhhhnnnnnnnnnnnfnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnffnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnfnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)");
}

// S writes the chart as shown beside the exports, and the chart stays open.
TEST(ChartWindowSvg, SWritesTheChartShown) {
  test::FakeClock clock{"2027-01-04 10:00:00"};
  test::ScreenEnv env("chart_svg_key");
  SeedHistory(env);
  ReloadDepot(env.app);
  env.Text("G2Sx");
  env.Keys({kEsc, kAltX});
  MainLoop(env.app);
  const std::string name = "d.Standard.Beispiel Inc.svg";
  ASSERT_TRUE(env.dir.Exists(name));
  const std::string svg = env.dir.Read(name);
  EXPECT_NE(svg.find("<polyline id=\"kurs\""), std::string::npos);
  EXPECT_NE(svg.find("Kurs in USD"), std::string::npos);
  EXPECT_NE(svg.find(DateDe(EncodeDate(2026, 10, 4))), std::string::npos);  // 3M back from Monday
}

// With SPARKLINE on, a terminal wide enough shows the last 30 days of each
// holding right of the table (a blank cell first); the 80 columns of the
// table leave no room for it there, and without the setting it is not there.
std::string ShownMainScreen(int width, bool sparkline) {
  test::ScreenEnv env("sparkline", width, 18);
  SeedHistory(env);
  env.app.cfg.SPARKLINE = sparkline;
  ReloadDepot(env.app);
  env.Keys({kAltX});
  MainLoop(env.app);
  return test::ScreenText(env.headless().ShownAtKey(0), width);
}

TEST(SparklineColumn, ShownWhereTheWidthAllows) {
  test::FakeClock clock{"2027-01-04 10:00:00"};
  EXPECT_EQ(ShownMainScreen(100, true), R"(┌[Mon, 04.01.2027]─────────────────────────────────────────────────────────────────────────────────┐
│WKN Name        Kaufpreis   Stück      Kurs  Vortag% Tage  Gewinn EUR  Gewinn%  30 Tage           │
│123456 Beispiel     50.00   10.00      0.00!  ±0.00%  308     -450.00 -100.00%⠀⠈⠉⠒⠒⠢⠤⠤⢄⣀⠀         │
│654321 Zweite AG    20.00    5.00      0.00!  ±0.00%  581     -100.00 -100.00%⠀⠐⠒⠒⠒⠊⠉⠉⠙⣄⠀         │
│                                                                                                  │
└──────────────────────────────────────────────────────────────────────────────────────────────────┘
┌──────────────────────────────────────────────────────────────────────────────────────────────────┐
│       Name: Beispiel Inc                                                                         │
│  Kaufdatum: 02.03.2026 Börse:     Währung: USD Faktor: 0.900000                                  │
│                                        Kursspanne:       0.00 bis       0.00                     │
│  Kursdatum: Sam, 30.12.1899 00:00Uhr   Höchstkurs:       0.00 am: 30.12.1899                     │
│ Handelsvol: 0                          Tiefstkurs:       0.00 am: 30.12.1899                     │
│Kurs in EUR:       0.00                 Vortagkurs:       0.00 oder     ±0.00                     │
│      Depot: Standard                   Aktienwert:       0.00 oder     ±0.00                     │
│                                                                                                  │
│Veränderung Vortag: ±0.00% (±0.00 EUR)                                                            │
│Depotwert Kauf:    550.00 Ist:      0.00 GewinnE:   -550.00 Gewinn%:  -100.00                     │
└──────────────────────────────────────────────────────────────────────────────────────────────────┘)");
  for (const auto& [width, on] : {std::pair{100, false}, std::pair{80, true}}) {
    const std::string shown = ShownMainScreen(width, on);
    EXPECT_EQ(shown.find("30 Tage"), std::string::npos) << width;
    EXPECT_EQ(shown.find("\xE2\xA0"), std::string::npos) << width;  // no braille cell
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ChartWindow, ::testing::ValuesIn(kChartScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zintra
