/*
 * Drives the Console cell model through a HeadlessConsole and compares cells, strings and whole
 * snapshots with fixed expectations. Each test builds its own 80 by 25 console, so no state passes
 * from one test to the next. Output calls change the model at once, and CellAt and Text read it
 * back; the back end gets the picture later, when the console draws before a key wait. Open
 * windows behave as a stack: closing one brings back the cells beneath it and the window that was
 * current before.
 */
#include <gtest/gtest.h>

#include "support/headless_console.h"

namespace zintra {
namespace {

using test::HeadlessConsole;

// Every cell different from its neighbours, characters and attributes.
void FillPattern(Console& con) {
  // A step right changes the letter by 1 and the attribute by 7, a step down by 3 and 1. The cast
  // keeps the low byte of the attribute: cell (80, 25) gives 585, stored as 73.
  for (int y = 1; y <= con.ScreenHeight(); ++y)
    for (int x = 1; x <= con.ScreenWidth(); ++x)
      con.SetCell(x, y, Cell{static_cast<uint8_t>('A' + (x + 3 * y) % 26), static_cast<uint8_t>(x * 7 + y)});
}

// Copies the screen row by row, so on 80 columns cell (x, y) lands at index (y - 1) * 80 + x - 1.
// The window tests index their snapshots by this rule.
std::vector<Cell> Snapshot(const Console& con) {
  std::vector<Cell> cells;
  for (int y = 1; y <= con.ScreenHeight(); ++y)
    for (int x = 1; x <= con.ScreenWidth(); ++x) cells.push_back(con.CellAt(x, y));
  return cells;
}

// Compares the sides one by one so that a failure names the side that is off. The corners are
// absolute screen positions and belong to the window.
void ExpectWindow(const Console& con, Rect expected) {
  Rect r = con.CurrentWindow();
  EXPECT_EQ(r.x1, expected.x1);
  EXPECT_EQ(r.y1, expected.y1);
  EXPECT_EQ(r.x2, expected.x2);
  EXPECT_EQ(r.y2, expected.y2);
}

TEST(ConsoleWindows, TwoWindowsClosedInReverseOrderRestoreEverything) {
  HeadlessConsole h;
  Console& con = h.con;
  FillPattern(con);
  // A window smaller than the screen, so that the last close has to bring back this one and not
  // merely the full screen.
  con.SetWindow(5, 3, 70, 20);
  const std::vector<Cell> before = Snapshot(con);

  con.OpenWindow(10, 5, 60, 15, 0x5F, "[Eins]");
  // The frame takes one cell on each side: corners 10..60 and 5..15 leave 11..59 and 6..14 for
  // text.
  ExpectWindow(con, {11, 6, 59, 14});
  EXPECT_EQ(con.OpenWindows(), 1);
  EXPECT_EQ(con.TextColor(), 0x5F);
  // Double frame in the window's colour, the inside cleared.
  EXPECT_EQ(con.CellAt(10, 5), (Cell{0xC9, 0x5F}));
  EXPECT_EQ(con.CellAt(60, 5), (Cell{0xBB, 0x5F}));
  EXPECT_EQ(con.CellAt(10, 15), (Cell{0xC8, 0x5F}));
  EXPECT_EQ(con.CellAt(60, 15), (Cell{0xBC, 0x5F}));
  EXPECT_EQ(con.CellAt(11, 15), (Cell{0xCD, 0x5F}));
  EXPECT_EQ(con.CellAt(10, 6), (Cell{0xBA, 0x5F}));
  EXPECT_EQ(con.CellAt(59, 14), (Cell{' ', 0x5F}));
  // Shadow: characters kept, colour 7; the cells left of and above it untouched.
  for (int x = 11; x <= 61; ++x)
    EXPECT_EQ(con.CellAt(x, 16), (Cell{before[15 * 80 + x - 1].ch, 0x07})) << x;
  // The shadow lies one column right of the window and one row below it. Column 61 is offset 60 in
  // a snapshot row, hence the + 60.
  for (int y = 6; y <= 16; ++y)
    EXPECT_EQ(con.CellAt(61, y), (Cell{before[(y - 1) * 80 + 60].ch, 0x07})) << y;
  EXPECT_EQ(con.CellAt(10, 16), before[15 * 80 + 9]);
  EXPECT_EQ(con.CellAt(61, 5), before[4 * 80 + 60]);
  // Includes the first window's frame and shadow, which closing the second window must put back.
  const std::vector<Cell> withFirst = Snapshot(con);

  con.OpenCenteredWindow(30, 6, 0, 0x4F, "[Zwei]");  // overlaps the first and its shadow
  // Width and height are distances between corners: 40 - 15 = 25 to 25 + 30 = 55, and rows 9 to 9
  // + 6 = 15. A top of 0 asks for vertical centring.
  ExpectWindow(con, {26, 10, 54, 14});
  con.WriteAt(1, 1, "Text im Fenster", 0x4E);
  EXPECT_EQ(con.OpenWindows(), 2);

  con.CloseWindow();
  EXPECT_EQ(Snapshot(con), withFirst);
  ExpectWindow(con, {11, 6, 59, 14});
  con.CloseWindow();
  EXPECT_EQ(Snapshot(con), before);
  ExpectWindow(con, {5, 3, 70, 20});
  EXPECT_EQ(con.OpenWindows(), 0);

  con.CloseWindow();  // none open: nothing happens
  EXPECT_EQ(Snapshot(con), before);
  ExpectWindow(con, {5, 3, 70, 20});
}

TEST(ConsoleWindows, TitleOfNineteenCharactersInWidthFiftyStartsAtColumn31) {
  HeadlessConsole h;
  // The corners stand at 15 and 65, the middle at 40. Half of 19 rounds down to 9, so the title
  // covers columns 31 to 49 and the frame goes on at 30 and 50.
  h.con.OpenCenteredWindow(50, 8, 0, 0x5F, "[Kurse exportieren]");
  EXPECT_EQ(h.con.CellAt(15, 8).ch, 0xC9);
  EXPECT_EQ(h.con.CellAt(65, 8).ch, 0xBB);
  EXPECT_EQ(h.Text(31, 8, 19), "[Kurse exportieren]");
  EXPECT_EQ(h.con.CellAt(30, 8).ch, 0xCD);
  EXPECT_EQ(h.con.CellAt(50, 8).ch, 0xCD);
}

TEST(ConsoleWindows, CenteredWindowWithTopAndEmptyTitle) {
  HeadlessConsole h;
  // Half of 75 rounds down to 37, which puts the corners at 3 and 78. The top given as 3 is the
  // first frame row, and 3 + 4 = 7 the last.
  h.con.OpenCenteredWindow(75, 4, 3, 0x4F, "");
  EXPECT_EQ(h.con.CellAt(3, 3), (Cell{0xC9, 0x4F}));
  EXPECT_EQ(h.con.CellAt(78, 7), (Cell{0xBC, 0x4F}));
  EXPECT_EQ(h.Text(4, 3, 74), std::string(74, '\xCD'));
  ExpectWindow(h.con, {4, 4, 77, 6});
}

TEST(ConsoleWindows, WindowAtTheScreenEdgeKeepsItsShadowInside) {
  HeadlessConsole h;
  FillPattern(h.con);
  const std::vector<Cell> before = Snapshot(h.con);
  // The shadow would fall on column 81 and row 26, both outside the screen. A cell spilled onto
  // another row and not put back would show in the comparison.
  h.con.OpenWindow(60, 20, 80, 25, 0x1F, "[Rand]");
  h.con.CloseWindow();
  EXPECT_EQ(Snapshot(h.con), before);
}

TEST(ConsoleFrames, SingleAndDoubleFramesInTheTextColour) {
  HeadlessConsole h;
  h.con.SetTextColor(0x1E);
  // The first argument picks the line style: 1 draws single lines, 3 double ones.
  h.con.DrawFrame(1, 1, 1, 80, 25);
  EXPECT_EQ(h.con.CellAt(1, 1), (Cell{0xDA, 0x1E}));
  EXPECT_EQ(h.con.CellAt(80, 1).ch, 0xBF);
  EXPECT_EQ(h.con.CellAt(1, 25).ch, 0xC0);
  EXPECT_EQ(h.con.CellAt(80, 25).ch, 0xD9);
  EXPECT_EQ(h.con.CellAt(40, 25).ch, 0xC4);
  EXPECT_EQ(h.con.CellAt(80, 12).ch, 0xB3);
  // Unlike OpenWindow, DrawFrame leaves the inside alone; a clear in the text colour would have
  // left 0x1E here.
  EXPECT_EQ(h.con.CellAt(2, 2), (Cell{' ', 0x07}));
  h.con.DrawFrame(3, 5, 5, 8, 7);
  EXPECT_EQ(h.Text(5, 5, 4), "\xC9\xCD\xCD\xBB");
  EXPECT_EQ(h.Text(5, 6, 4), "\xBA  \xBA");
  EXPECT_EQ(h.Text(5, 7, 4), "\xC8\xCD\xCD\xBC");
}

TEST(ConsoleOutput, WriteAtIsRelativeToTheWindowAndCutAtTheScreenEdge) {
  HeadlessConsole h;
  h.con.SetWindow(11, 6, 40, 10);
  // Window positions count from 1, so the text starts at column 11 + 2 - 1 = 12 and row 6 + 3 - 1
  // = 8.
  h.con.WriteAt(2, 3, "abc", 0x1A);
  EXPECT_EQ(h.Text(12, 8, 3), "abc");
  EXPECT_EQ(h.con.CellAt(12, 8).attr, 0x1A);
  // Columns 78 to 80 take "123". The rest is dropped and must not run on into row 2.
  h.con.WriteAbs(78, 1, "12345", 0x0F);
  EXPECT_EQ(h.Text(78, 1, 3), "123");
  EXPECT_EQ(h.Text(1, 2, 2), "  ");
  EXPECT_EQ(h.con.ReadScreen(2, 3, 3), "abc");
  // Column 11 + 69 - 1 = 79 leaves two cells on the screen; the third is filled with a blank so
  // that the result keeps its length.
  EXPECT_EQ(h.con.ReadScreen(69, 3, 3), "   ");  // beyond the screen
  // None of them moves the cursor.
  EXPECT_EQ(h.con.WhereX(), 1);
  EXPECT_EQ(h.con.WhereY(), 1);
}

TEST(ConsoleOutput, WriteCentered) {
  HeadlessConsole h;
  h.con.SetWindow(1, 1, 20, 5);  // w = 19
  // The indent is (19 - 3) / 2 = 8 blanks, so the text begins in column 9.
  h.con.WriteCentered(1, "abc", 0x07);
  EXPECT_EQ(h.Text(1, 1, 20), "        abc         ");
  // Too long: characters come off the front until w - 1 remain.
  h.con.WriteCentered(2, "0123456789ABCDEFGHIJKLMNOPQRST", 0x07);
  // Of 30 characters the first 12 go and 18 stay. The indent is then (19 - 18) / 2 = 0. WriteAbs,
  // by contrast, cuts the end of a text.
  EXPECT_EQ(h.Text(1, 2, 20), "CDEFGHIJKLMNOPQRST  ");
  h.con.WriteCentered(3, "0123456789ABCDEFGH", 0x07);  // exactly w - 1: kept whole
  EXPECT_EQ(h.Text(1, 3, 20), "0123456789ABCDEFGH  ");
}

TEST(ConsoleOutput, WriteHotHighlightsTheCharacterBeforeEachCaret) {
  struct Case {
    const char* text;
    const char* shown;
    const char* hot;  // 'h' where the highlight colour is expected
  } cases[] = {
      {"A^SCII Textfile", "ASCII Textfile", "h............."},
      {"Im^port", "Import", ".h...."},
      {"E^s^c^ - zur\x81" "ck", "Esc - zur\x81" "ck", "hhh........."},
      {"ab^", "ab^", "..."},  // a final "^" is shown as itself
      {"x^", "x^", ".."},
  };
  for (const Case& c : cases) {
    // A new console for each case, since cells left by a longer text would spoil the check for the
    // blank after it.
    HeadlessConsole h;
    h.con.SetTextColor(0x5F);
    h.con.WriteHot(3, 2, c.text, 0x5E);
    std::string shown = c.shown;
    // Reads one cell more than the text has: the blank there shows that the carets took up no
    // room.
    EXPECT_EQ(h.Text(3, 2, static_cast<int>(shown.size()) + 1), shown + " ") << c.text;
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(h.con.CellAt(3 + static_cast<int>(i), 2).attr, c.hot[i] == 'h' ? 0x5E : 0x5F)
          << c.text << " at " << i;
  }
}

TEST(ConsoleOutput, CursorOutputBackspaceWrapAndScroll) {
  HeadlessConsole h;
  Console& con = h.con;
  con.SetWindow(11, 6, 15, 7);  // 5 x 2
  con.SetTextColor(0x1F);
  con.ClrScr();
  // The backspace moves the cursor back without erasing; X then overwrites the b and leaves the
  // cursor in column 3.
  con.Write("ab\bX");
  EXPECT_EQ(h.Text(11, 6, 5), "aX   ");
  EXPECT_EQ(con.WhereX(), 3);
  con.Write("1234");  // wraps onto the second row
  EXPECT_EQ(h.Text(11, 6, 5), "aX123");
  EXPECT_EQ(h.Text(11, 7, 5), "4    ");
  EXPECT_EQ(con.WhereY(), 2);
  // 5 to 8 fill columns 2 to 5 of the last row. The scroll comes as soon as the last cell is
  // written, not with the next character, and the new row takes the text colour.
  con.Write("5678");  // the last cell scrolls the window up
  EXPECT_EQ(h.Text(11, 6, 5), "45678");
  EXPECT_EQ(h.Text(11, 7, 5), "     ");
  EXPECT_EQ(con.CellAt(11, 7).attr, 0x1F);
  EXPECT_EQ(h.Text(10, 6, 1), " ");  // nothing outside the window
  EXPECT_EQ(h.Text(16, 6, 1), " ");
  con.GotoXY(1, 1);
  // Backspace stops in column 1.
  con.Write("\b\b");
  EXPECT_EQ(con.WhereX(), 1);
  con.GotoXY(9, 1);  // outside the window: ignored
  EXPECT_EQ(con.WhereX(), 1);
}

TEST(ConsoleOutput, ClearInsertAndDeleteLinesInTheWindow) {
  HeadlessConsole h;
  Console& con = h.con;
  for (int y = 1; y <= 5; ++y) con.WriteAbs(1, y, std::string(10, static_cast<char>('0' + y)), 0x07);
  con.SetWindow(3, 2, 6, 4);
  con.SetTextColor(0x2E);
  con.GotoXY(1, 2);
  // Window row 2 is screen row 3. The window's part of that row moves down, its part of row 4
  // drops out at the bottom, and columns outside 3..6 stay as they are.
  con.InsLine();
  EXPECT_EQ(h.Text(1, 2, 10), "2222222222");
  EXPECT_EQ(h.Text(1, 3, 10), "33    3333");
  EXPECT_EQ(h.Text(1, 4, 10), "4433334444");
  EXPECT_EQ(con.CellAt(3, 3).attr, 0x2E);
  // The threes move back up, but the fours pushed out by InsLine are gone, so the window's last
  // row is blank.
  con.DelLine();
  EXPECT_EQ(h.Text(1, 3, 10), "3333333333");
  EXPECT_EQ(h.Text(1, 4, 10), "44    4444");
  con.ClrScr();
  EXPECT_EQ(h.Text(1, 2, 10), "22    2222");
  EXPECT_EQ(h.Text(1, 5, 10), "5555555555");
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 1);
}

TEST(ConsoleCursor, HideRemembersTheShapeAndShowBringsItBack) {
  HeadlessConsole h;
  Console& con = h.con;
  con.SetCursorShape(15, 70);
  con.HideCursor();
  EXPECT_FALSE(con.CursorVisible());
  con.SetCursorShape(80, 90);  // shows it in a new shape
  con.HideCursor();
  con.HideCursor();  // hidden already: the remembered shape stays
  con.ShowCursor();
  CursorState c = con.Cursor();
  EXPECT_TRUE(c.visible);
  EXPECT_EQ(c.first, 80);
  EXPECT_EQ(c.last, 90);
  con.SetWindow(20, 10, 30, 12);
  con.GotoXY(3, 2);
  // The cursor is reported in screen positions: 20 + 3 - 1 = 22 and 10 + 2 - 1 = 11.
  EXPECT_EQ(con.CursorX(), 22);
  EXPECT_EQ(con.CursorY(), 11);
}

TEST(ConsoleScreen, DrawsBeforeAKeyWaitAndPrintsLinesOutsideTheScreen) {
  HeadlessConsole h;
  Console& con = h.con;
  con.PrintLine("Banner");
  con.WriteAbs(1, 1, "vorher", 0x07);
  EXPECT_EQ(h.backend.Draws(), 0);  // not in full-screen mode yet
  con.BeginScreen();
  con.WriteAbs(1, 2, "Fenster", 0x1F);
  // A line printed in full-screen mode is held back until EndScreen, because it would otherwise
  // land in the middle of the picture.
  con.PrintLine("sp\x84ter");
  // ReadKey needs a key here, as it throws NoMoreKeys when the script is empty.
  h.backend.PushText("x");
  con.ReadKey();
  EXPECT_EQ(h.DrawnText(1, 1, 6), "vorher");
  EXPECT_EQ(h.DrawnText(1, 2, 7), "Fenster");
  EXPECT_EQ(h.backend.Printed(), std::vector<std::string>{"Banner"});
  con.EndScreen();
  EXPECT_EQ(h.backend.Printed(), (std::vector<std::string>{"Banner", "sp\x84ter"}));
}

TEST(ConsoleKeys, WithoutKeysNothingWaitsAndReadKeyEndsTheRun) {
  HeadlessConsole h;
  Console& con = h.con;
  h.backend.PushKeys({CharKey('a'), ExtKey(keys::kUp)});
  con.DiscardTypeAhead();  // the script is no typed-ahead input
  EXPECT_TRUE(con.KeyPressed());
  EXPECT_EQ(con.ReadKey(), CharKey('a'));
  con.WaitKey();  // takes the arrow
  EXPECT_FALSE(con.KeyPressed());
  con.WaitKey();  // returns at once
  // With the script used up, ReadKey throws instead of blocking, so a test that asks for too many
  // keys ends with an error and does not hang.
  EXPECT_THROW(con.ReadKey(), NoMoreKeys);
  con.PauseMessage();
  con.ErrorBeep();
  EXPECT_EQ(h.backend.SleptMs(), 1500);
  EXPECT_EQ(h.backend.Beeps(), 1);
}

}  // namespace
}  // namespace zintra
