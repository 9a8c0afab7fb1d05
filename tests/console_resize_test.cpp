// A terminal whose size changes while the program waits for a key: the cell
// model takes the size, the layout draws the screen anew, open windows come
// back (centred ones centred), and what does not fit is said on the screen.
#include <gtest/gtest.h>

#include "support/headless_console.h"

namespace zintra {
namespace {

using test::HeadlessConsole;

// The layout of these tests: a screen of dots with its size in the top row.
void DrawDots(Console& con, int* rebuilds) {
  ++*rebuilds;
  con.SetWindow(1, 1, con.ScreenWidth(), con.ScreenHeight());
  for (int y = 1; y <= con.ScreenHeight(); ++y)
    for (int x = 1; x <= con.ScreenWidth(); ++x) con.SetCell(x, y, Cell{'.', 0x1F});
  con.WriteAbs(1, 1, std::to_string(con.ScreenWidth()) + "x" + std::to_string(con.ScreenHeight()), 0x1F);
}

// Row y of what was shown at key read n, on a screen w columns wide.
std::string ShownRow(const HeadlessConsole& h, size_t key, int y, int w) {
  std::vector<Cell> cells = h.backend.ShownAtKey(key);
  std::string row;
  for (int x = 1; x <= w; ++x) row += static_cast<char>(cells[static_cast<size_t>(y - 1) * w + x - 1].ch);
  return row;
}

TEST(ConsoleResize, CentredWindowComesBackCentredOverTheNewScreen) {
  HeadlessConsole h(80, 25);
  Console& con = h.con;
  int rebuilds = 0;
  ScreenLayoutScope layout(con, 40, 10, [&] { DrawDots(con, &rebuilds); });
  con.BeginScreen();
  DrawDots(con, &rebuilds);
  con.OpenCenteredWindow(20, 6, 0, 0x5F, "[Form]");  // corners (30, 9) .. (50, 15)
  con.WriteAt(2, 2, "Feld", 0x0F);
  con.GotoXY(3, 2);
  con.SetTextColor(0x5E);

  h.backend.PushResize(100, 31);
  h.backend.PushKey(CharKey('a'));
  EXPECT_EQ(con.ReadKey(), CharKey('a'));  // the size change itself is no key
  EXPECT_EQ(rebuilds, 2);
  EXPECT_EQ(con.ScreenWidth(), 100);
  EXPECT_EQ(con.ScreenHeight(), 31);
  // New corners (40, 12) .. (60, 18): frame, title, text, shadow.
  EXPECT_EQ(h.Text(40, 12, 21), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD[Form]\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(h.Text(42, 14, 4), "Feld");
  EXPECT_EQ(con.CellAt(61, 13), (Cell{'.', 0x07}));
  EXPECT_EQ(con.CellAt(41, 19), (Cell{'.', 0x07}));
  EXPECT_EQ(h.Text(1, 1, 6), "100x31");
  // Window, cursor and colour moved with it.
  Rect w = con.CurrentWindow();
  EXPECT_EQ((std::vector<int>{w.x1, w.y1, w.x2, w.y2}), (std::vector<int>{41, 13, 59, 17}));
  EXPECT_EQ(con.WhereX(), 3);
  EXPECT_EQ(con.WhereY(), 2);
  EXPECT_EQ(con.TextColor(), 0x5E);
  // What is shown is the new screen, and closing leaves the rebuilt screen.
  EXPECT_EQ(ShownRow(h, 1, 14, 100).substr(41, 4), "Feld");
  con.CloseWindow();
  EXPECT_EQ(h.Text(40, 12, 22), std::string(22, '.'));
  EXPECT_EQ(con.CellAt(61, 13), (Cell{'.', 0x1F}));
}

TEST(ConsoleResize, BelowTheLayoutsSizeOnlyTheLineIsShownUntilItIsLarger) {
  HeadlessConsole h(80, 25);
  Console& con = h.con;
  int rebuilds = 0;
  ScreenLayoutScope layout(con, 76, 18, [&] { DrawDots(con, &rebuilds); });
  con.BeginScreen();
  DrawDots(con, &rebuilds);
  h.backend.PushResize(60, 18);
  h.backend.PushKey(ExtKey(keys::kIns));  // keys are no use while it is too small
  h.backend.PushResize(76, 17);
  h.backend.PushResize(76, 18);
  h.backend.PushKey(CharKey('x'));
  EXPECT_EQ(con.ReadKey(), CharKey('x'));
  // Key reads: the resize, Ins (60x18), the second and third resize, x.
  ASSERT_EQ(h.backend.KeyRequests(), 5u);
  const std::string line = "Fenster zu klein: mindestens 76\x9E" "18 - Alt-X beendet";
  EXPECT_EQ(ShownRow(h, 1, 9, 60), std::string(5, ' ') + line + std::string(5, ' '));
  for (int y : {1, 8, 10, 18}) EXPECT_EQ(ShownRow(h, 1, y, 60), std::string(60, ' ')) << y;
  EXPECT_EQ(ShownRow(h, 3, 9, 76).substr(13, 50), line);  // 76x17, shown at the next read
  EXPECT_EQ(rebuilds, 2);  // only once it fits again
  EXPECT_EQ(ShownRow(h, 4, 1, 76).substr(0, 5), "76x18");
}

// The one key that works on a screen too small for the layout is Alt-X, and
// the line says so, shortened on a narrow terminal so that the way out stays.
TEST(ConsoleResize, AltXEndsWhileTheScreenIsTooSmallAndTheLineSaysSo) {
  const struct {
    int width;
    const char* line;
  } cases[] = {
      {70, "Fenster zu klein: mindestens 76\x9E" "18 - Alt-X beendet"},
      {49, "Zu klein: 76\x9E" "18 - Alt-X beendet"},
      {30, "76\x9E" "18 - Alt-X beendet"},
      {20, "Alt-X beendet"},
      {5, "Alt-X"},
  };
  for (const auto& c : cases) {
    HeadlessConsole h(c.width, 25);
    Console& con = h.con;
    int rebuilds = 0;
    ScreenLayoutScope layout(con, 76, 18, [&] { DrawDots(con, &rebuilds); });
    con.BeginScreen();
    h.backend.PushKeys({ExtKey(keys::kIns), CharKey('x'), ExtKey(keys::kAltX), CharKey('y')});
    EXPECT_THROW(con.ReadKey(), EndKeyWhileTooSmall) << c.width;
    EXPECT_EQ(h.backend.KeysLeft(), 1u) << c.width;
    EXPECT_EQ(rebuilds, 0) << c.width;
    const std::string line = c.line;
    const int x = (c.width - static_cast<int>(line.size())) / 2 + 1;
    EXPECT_EQ(ShownRow(h, 2, 13, c.width),
              std::string(static_cast<size_t>(x - 1), ' ') + line +
                  std::string(static_cast<size_t>(c.width - x + 1) - line.size(), ' '))
        << c.width;
  }
}

TEST(ConsoleResize, LayoutStartedOnATooSmallScreenWaitsForRoomFirst) {
  HeadlessConsole h(60, 20);
  Console& con = h.con;
  int rebuilds = 0;
  ScreenLayoutScope layout(con, 76, 18, [&] { DrawDots(con, &rebuilds); });
  con.BeginScreen();
  h.backend.PushKey(ExtKey(keys::kIns));
  h.backend.PushResize(80, 25);
  h.backend.PushKey(CharKey('x'));
  EXPECT_EQ(con.ReadKey(), CharKey('x'));
  EXPECT_NE(ShownRow(h, 0, 10, 60).find("Fenster zu klein: mindestens 76\x9E" "18"), std::string::npos);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(h.Text(1, 1, 5), "80x25");
}

TEST(ConsoleResize, WindowsThatNoLongerFitAreClosedAndSaidSo) {
  HeadlessConsole h(80, 25);
  Console& con = h.con;
  int rebuilds = 0;
  ScreenLayoutScope layout(con, 40, 10, [&] { DrawDots(con, &rebuilds); });
  con.BeginScreen();
  DrawDots(con, &rebuilds);
  con.OpenCenteredWindow(30, 6, 0, 0x5F, "[Klein]");
  con.OpenWindow(5, 3, 70, 20, 0x4F, "[Fest]");
  h.backend.PushResize(60, 25);
  try {
    con.ReadKey();
    FAIL() << "no exception";
  } catch (const WindowDoesNotFit& e) {
    EXPECT_EQ(e.width, 70);
    EXPECT_EQ(e.height, 20);
  }
  EXPECT_EQ(con.OpenWindows(), 0);
  EXPECT_EQ(h.Text(1, 1, 5), "60x25");
  EXPECT_EQ(h.Text(1, 10, 60), std::string(60, '.'));

  // The line for it, until a key comes; then the caller rebuilds.
  h.backend.PushKey(CharKey('y'));
  con.ShowTooSmall(WindowDoesNotFit(70, 20));
  EXPECT_EQ(ShownRow(h, 1, 13, 60), std::string(13, ' ') + "Fenster zu klein: mindestens 70\x9E" "20" + std::string(13, ' '));
}

TEST(ConsoleResize, WithALayoutAWindowThatDoesNotFitIsNotOpened) {
  HeadlessConsole h(76, 25);
  Console& con = h.con;
  int rebuilds = 0;
  {
    ScreenLayoutScope layout(con, 76, 18, [&] { DrawDots(con, &rebuilds); });
    DrawDots(con, &rebuilds);
    struct Case {
      int width, height, top;
      bool fits;
      int needWidth, needHeight;
    } cases[] = {{77, 4, 0, false, 78, 18},
                 {75, 14, 0, true, 0, 0},  // its shadow falls off the edge
                 {50, 24, 0, false, 76, 26},
                 {40, 20, 6, false, 76, 26}};
    for (const Case& c : cases) {
      try {
        con.OpenCenteredWindow(c.width, c.height, c.top, 0x5F, "[X]");
        EXPECT_TRUE(c.fits) << c.width;
        con.CloseWindow();
      } catch (const WindowDoesNotFit& e) {
        EXPECT_FALSE(c.fits) << c.width;
        EXPECT_EQ(e.width, c.needWidth) << c.width;
        EXPECT_EQ(e.height, c.needHeight) << c.width;
        EXPECT_EQ(con.OpenWindows(), 0);
      }
    }
    EXPECT_EQ(h.Text(1, 12, 76), std::string(76, '.'));
    EXPECT_THROW(con.OpenWindow(16, 4, 64, 26, 0x5F, "[Help]"), WindowDoesNotFit);
  }
  // Without a layout nothing is refused: the window is cut at the edge.
  con.OpenCenteredWindow(77, 4, 0, 0x5F, "[X]");
  EXPECT_EQ(con.OpenWindows(), 1);
}

TEST(ConsoleResize, CtrlLRepaintsAndIsNoKey) {
  HeadlessConsole h(80, 25);
  Console& con = h.con;
  con.BeginScreen();
  con.WriteAbs(1, 1, "x", 0x07);
  h.backend.PushKeys({CharKey(keys::kCtrlL), CharKey('a')});
  con.Refresh();
  const int draws = h.backend.Draws();
  EXPECT_EQ(con.ReadKey(), CharKey('a'));
  EXPECT_EQ(h.backend.Draws(), draws + 1);  // drawn whole though nothing changed
}

TEST(ConsoleResize, WithoutALayoutTheCellsStayAndWindowsKeepTheirPlace) {
  HeadlessConsole h(80, 25);
  Console& con = h.con;
  con.BeginScreen();
  con.WriteAbs(1, 1, "oben links", 0x1F);
  con.WriteAbs(75, 25, "unten", 0x1F);
  con.OpenWindow(10, 5, 30, 10, 0x5F, "[W]");
  h.backend.PushResize(70, 20);
  h.backend.PushKey(CharKey('a'));
  EXPECT_EQ(con.ReadKey(), CharKey('a'));
  EXPECT_EQ(con.ScreenWidth(), 70);
  EXPECT_EQ(h.Text(1, 1, 10), "oben links");
  EXPECT_EQ(h.Text(19, 5, 3), "[W]");
  con.CloseWindow();
  EXPECT_EQ(h.Text(10, 5, 5), "     ");
}

}  // namespace
}  // namespace zintra
