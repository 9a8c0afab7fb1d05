// The key loop on a terminal whose size changes: the main screen and the
// windows over it look as after a fresh start at the new size.
#include <gtest/gtest.h>

#include <memory>

#include "ui/main_loop.h"
#include "support/main_screen_env.h"

namespace zintra {
namespace {

const Key kDown = ExtKey(keys::kDown), kAltX = ExtKey(keys::kAltX), kEsc = CharKey(keys::kEsc),
          kEnter = CharKey(keys::kEnter);

}  // namespace

void PrintTo(const Key& k, std::ostream* os) { *os << int(k.ch) << "/" << int(k.scan); }

namespace {

struct Size {
  int width, height;
};

std::string Nr(int i) { return (i < 10 ? "H0" : "H") + std::to_string(i); }

// A program state with the same holdings each time, at the given size.
std::unique_ptr<test::ScreenEnv> MakeEnv(const std::string& tag, Size size, int holdings = 3) {
  auto env = std::make_unique<test::ScreenEnv>(tag, size.width, size.height);
  for (int i = 1; i <= holdings; ++i)
    env->StoreHolding({.wkn = std::to_string(100000 + i), .symbol = Nr(i), .boerse = "F", .name = Nr(i),
                     .kaufKurs = 10.0 * i, .stueck = static_cast<double>(i)});
  ReloadDepot(env->app);
  return env;
}

// Row y from column x of the screen shown at key read n, which was width columns wide.
std::string ShownRow(const test::ScreenEnv& env, size_t n, int width, int y, int x = 1, int length = -1) {
  const std::vector<Cell> cells = env.headless().ShownAtKey(n);
  if (length < 0) length = width - x + 1;
  std::string row;
  for (int i = 0; i < length; ++i) row += static_cast<char>(cells.at(static_cast<size_t>((y - 1) * width + x - 1 + i)).ch);
  return row;
}

// The whole screen shown at key read n, row by row.
std::vector<std::string> Shown(const test::ScreenEnv& env, size_t n, Size size) {
  std::vector<std::string> rows;
  for (int y = 1; y <= size.height; ++y) rows.push_back(ShownRow(env, n, size.width, y));
  return rows;
}

void ExpectSameScreen(const std::vector<std::string>& got, const std::vector<std::string>& fresh) {
  ASSERT_EQ(got.size(), fresh.size());
  for (size_t y = 0; y < got.size(); ++y) EXPECT_EQ(got[y], fresh[y]) << "row " << y + 1;
}

class MainScreenResize : public ::testing::TestWithParam<Key> {};

// No key opens nothing; Enter the edit form; Ins the purchase form; I the info window.
TEST_P(MainScreenResize, LooksAsAFreshStartAtEachSize) {
  const Key opener = GetParam();
  const bool window = opener != kAltX;
  const std::string tag = "resize_" + std::to_string(opener.ch) + "_" + std::to_string(opener.scan) + "_";
  const Size big{132, 43}, small{80, 25};
  std::vector<std::string> fresh[2];
  int k = 0;
  for (Size size : {big, small}) {
    auto env = MakeEnv(tag + std::to_string(k), size);
    if (window) env->Keys({opener, kEsc});
    env->Keys({kAltX});
    MainLoop(env->app);
    fresh[k++] = Shown(*env, window ? 1 : 0, size);
  }

  auto env = MakeEnv(tag + "run", big);
  if (window) env->Keys({opener});
  env->headless().PushResize(small.width, small.height);
  env->headless().PushResize(big.width, big.height);
  if (window) env->Keys({kEsc});
  env->Keys({kAltX});
  MainLoop(env->app);
  // Key reads: [opener,] resize, resize, [Esc,] Alt-X.
  const size_t first = window ? 1 : 0;
  ExpectSameScreen(Shown(*env, first, big), fresh[0]);
  ExpectSameScreen(Shown(*env, first + 1, small), fresh[1]);
  ExpectSameScreen(Shown(*env, first + 2, big), fresh[0]);
  EXPECT_EQ(env->con.OpenWindows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, MainScreenResize,
                         ::testing::Values(kAltX, kEnter, ExtKey(keys::kIns), CharKey('i')),
                         [](const ::testing::TestParamInfo<Key>& info) {
                           return info.param == kAltX              ? std::string("MainScreen")
                                  : info.param == kEnter           ? std::string("EditForm")
                                  : info.param == ExtKey(keys::kIns) ? std::string("PurchaseForm")
                                                                     : std::string("InfoWindow");
                         });

TEST(MainScreenResizeSelection, TheSelectedHoldingStaysSelectedAndInView) {
  auto env = MakeEnv("resize_selection", {80, 25}, 12);
  for (int i = 0; i < 11; ++i) env->Keys({kDown});
  env->headless().PushResize(80, 20);  // five list rows
  env->Keys({kEnter, kEsc});
  env->headless().PushResize(80, 43);  // room for all
  env->Keys({kAltX});
  MainLoop(env->app);
  const App& app = env->app;
  const uint8_t bar = app.cfg.COLORNORMAL ^ app.cfg.COLORINVERS;
  // Read at Enter: H08 .. H12, the bar on the last list row, the panel of H12.
  const size_t atEnter = 12;
  for (int row = 0; row < 5; ++row) EXPECT_EQ(env->SnapshotRow(atEnter, 3 + row, 9, 3), Nr(8 + row)) << row;
  EXPECT_EQ(env->headless().ShownAtKey(atEnter)[(7 - 1) * 80 + 1].attr, bar);
  EXPECT_EQ(env->SnapshotRow(atEnter, 10, 15, 3), "H12");
  EXPECT_EQ(env->SnapshotRow(atEnter, 3, 1, 1), "\x1E");
  // The edit form was the one of H12; at 43 rows the whole list from H01.
  EXPECT_EQ(env->SnapshotRow(atEnter + 1, 7, 17, 3), "H12") << env->SnapshotRow(atEnter + 1, 7);
  EXPECT_EQ(env->SnapshotRow(atEnter + 3, 3, 9, 3), "H01");
  EXPECT_EQ(env->headless().ShownAtKey(atEnter + 3)[(14 - 1) * 80 + 1].attr, bar);
  EXPECT_EQ(env->SnapshotRow(atEnter + 3, 3, 1, 1), "\xB3");
}

TEST(MainScreenTooSmall, AWindowThatDoesNotFitSaysSoAndLeavesTheMainScreen) {
  auto env = MakeEnv("resize_import", {77, 25});
  env->Keys({CharKey('m'), CharKey('x'), kAltX});
  MainLoop(env->app);
  ASSERT_EQ(env->Snapshots(), 3u);
  EXPECT_EQ(env->SnapshotRow(1, 13, 1, 77),
            std::string(21, ' ') + "Fenster zu klein: mindestens 78\x9E" "18" + std::string(22, ' '));
  EXPECT_EQ(env->SnapshotRow(2, 13), env->SnapshotRow(0, 13));  // the main screen again
  EXPECT_EQ(env->con.OpenWindows(), 0);
}

TEST(MainScreenTooSmall, AWindowThatNoLongerFitsIsClosedAndTheMainScreenRebuilt) {
  auto env = MakeEnv("resize_closed", {80, 25});
  env->Keys({CharKey('m')});
  env->Text("abc");
  env->headless().PushResize(76, 25);  // the import window needs 78 columns
  env->Keys({CharKey('x'), kAltX});
  MainLoop(env->app);
  // Key reads: M, a, b, c, the resize, x (the line), Alt-X.
  ASSERT_EQ(env->Snapshots(), 7u);
  EXPECT_EQ(ShownRow(*env, 3, 80, 11, 15, 2), "ab");
  EXPECT_EQ(ShownRow(*env, 5, 76, 13),
            std::string(21, ' ') + "Fenster zu klein: mindestens 78\x9E" "18" + std::string(21, ' '));
  EXPECT_EQ(env->SnapshotRow(6, 2, 2, 3), "WKN");
  EXPECT_EQ(env->SnapshotRow(6, 3, 9, 3), "H01");
  EXPECT_EQ(env->con.OpenWindows(), 0);
  EXPECT_EQ(env->app.pf.AktienAnzahl, 3);
}

TEST(MainScreenTooSmall, ANestedWindowThatDoesNotFitClosesTheOnesBelowItToo) {
  auto env = MakeEnv("resize_nested", {80, 18});
  // The import window's field has a help window that needs 21 rows.
  env->Keys({CharKey('m'), ExtKey(keys::kF1), CharKey('x'), kAltX});
  MainLoop(env->app);
  ASSERT_EQ(env->Snapshots(), 4u);
  EXPECT_NE(ShownRow(*env, 1, 80, 7).find("[Importieren]"), std::string::npos);
  EXPECT_EQ(ShownRow(*env, 2, 80, 9),
            std::string(23, ' ') + "Fenster zu klein: mindestens 76\x9E" "21" + std::string(23, ' '));
  EXPECT_EQ(ShownRow(*env, 3, 80, 2, 2, 3), "WKN");
  EXPECT_EQ(ShownRow(*env, 3, 80, 7).find("[Importieren]"), std::string::npos);
  EXPECT_EQ(env->con.OpenWindows(), 0);
}

TEST(MainScreenTooSmall, StartedOnANarrowTerminalItWaitsForRoom) {
  auto env = MakeEnv("resize_narrow", {60, 18});
  env->Keys({ExtKey(keys::kIns)});
  env->headless().PushResize(80, 25);
  env->Keys({kAltX});
  MainLoop(env->app);
  ASSERT_EQ(env->Snapshots(), 3u);
  EXPECT_EQ(ShownRow(*env, 0, 60, 9),
            std::string(5, ' ') + "Fenster zu klein: mindestens 76\x9E" "18 - Alt-X beendet" + std::string(5, ' '));
  EXPECT_EQ(ShownRow(*env, 1, 60, 9), ShownRow(*env, 0, 60, 9));  // Ins did nothing
  EXPECT_EQ(env->SnapshotRow(2, 3, 9, 3), "H01");
  EXPECT_EQ(env->con.OpenWindows(), 0);
}

// Shrunk below the layout while a form is open, the program still ends with
// Alt-X: the key loop gives way to the end sequence.
TEST(MainScreenTooSmall, AltXEndsTheRunFromAnOpenForm) {
  auto env = MakeEnv("resize_altx", {80, 25});
  env->Keys({kEnter});
  env->headless().PushResize(70, 25);
  env->Keys({kDown, kAltX, kAltX});
  EXPECT_THROW(MainLoop(env->app), EndKeyWhileTooSmall);
  EXPECT_EQ(env->headless().KeysLeft(), 1u);
  EXPECT_EQ(env->Row(13, 11, 50), "Fenster zu klein: mindestens 76\x9E" "18 - Alt-X beendet");
}

}  // namespace
}  // namespace zintra
