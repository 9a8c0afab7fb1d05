/*
 * Runs the message, error, confirmation and menu boxes against a console without a terminal and
 * checks where they draw, in which colours, and which keys end them. Keys are queued before the
 * call, because a box reads them before it returns. What stood on the screen during the wait is
 * then looked up by the number of the key read, counted from 0 over the whole test, while a
 * negative number means the latest state. A box that closes itself must leave the cleared screen
 * behind; a menu leaves its window open for its caller.
 */
#include "console/boxes.h"

#include <gtest/gtest.h>

#include "support/headless_console.h"
#include "support/screen_text.h"

namespace zintra {
namespace {

using test::HeadlessConsole;

struct BoxesTest : ::testing::Test {
  // The colour is set before ClrScr because clearing fills the cells with it. The colour maps
  // below rely on this: untouched cells read as 0x1F, letter n.
  BoxesTest() {
    h.con.BeginScreen();
    h.con.SetTextColor(0x1F);
    h.con.ClrScr();
  }
  // Row y of the screen as shown when key n was read (-1: the last drawing).
  std::string Shown(int x, int y, int length, int key = -1) const { return h.DrawnText(x, y, length, key); }
  // The whole screen shown at key n (-1: now) as text, and its colours:
  // n the screen's, k text, j hot key, w warning, v warning emphasis, _ shadow.
  std::string Screen(int key = -1) const { return test::ScreenText(Cells(key), 80); }
  // The expected letters come from the same BoxColors that the boxes are given, so the maps name
  // roles and not fixed attributes. Two roles with the same attribute could not be told apart
  // here.
  std::string Colours(int key = -1) const {
    return test::AttrMap(Cells(key), 80,
                         {{0x1F, 'n'}, {0x07, '_'}, {colors.text, 'k'}, {colors.hotKey, 'j'}, {colors.warning, 'w'},
                          {colors.warningEmphasis, 'v'}});
  }
  // Without a key number this reads the console's own cells, whereas Shown reads the last drawing.
  // The two differ once a box has closed: its cells are gone from the console but still stand in
  // the last drawing.
  std::vector<Cell> Cells(int key) const {
    return key >= 0 ? h.backend.ShownAtKey(static_cast<size_t>(key)) : test::CellsOf(h.con);
  }
  // Looks at the console's cells, not at the drawing, and compares characters only; colours left
  // behind by a box would not be noticed.
  void ExpectScreenClean() const {
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(h.Row(y), std::string(80, ' ')) << y;
    EXPECT_EQ(h.con.OpenWindows(), 0);
  }
  HeadlessConsole h;
  BoxColors colors;
};

TEST_F(BoxesTest, SavedMessageIsCentredInAStatusBoxForOneAndAHalfSeconds) {
  SavedMessage(h.con, colors, "/home/anna/d.Depot.txt");
  EXPECT_EQ(h.backend.SleptMs(), 1500);
  // 75x4 window: corners (3, 10) and (78, 14), no title.
  EXPECT_EQ(Shown(3, 10, 4), "\xC9\xCD\xCD\xCD");
  const std::string text = "Datei \xAF/home/anna/d.Depot.txt\xAE gespeichert";
  // The text has 42 characters, so it starts at 3 + 37 - 21 = 19 and ends in column 60.
  int x = 3 + (73 / 2 + 1) - static_cast<int>(text.size()) / 2;
  EXPECT_EQ(Shown(x, 12, static_cast<int>(text.size())), text);
  EXPECT_EQ(h.DrawnCell(x, 12).attr, colors.warning);
  ExpectScreenClean();
}

TEST_F(BoxesTest, ErrorBoxWaitsForAKeyAfterTheBeep) {
  ErrorBoxLayout box;
  box.width = 40;
  box.height = 3;
  box.texts = {{0, 1, "Kann Datei nicht laden", true}};
  box.promptHi = false;
  h.backend.PushText("x");
  ErrorBox(h.con, colors, box);
  // The one queued key is gone, so the box did wait for it and did not return by itself.
  EXPECT_EQ(h.backend.KeysLeft(), 0u);
  EXPECT_EQ(h.backend.Beeps(), 1);
  // Window (20, 11) .. (60, 14); the inside is 39 wide.
  EXPECT_EQ(Shown(36, 11, 8, 0), "[Fehler]");
  // Centred like the saved message: the middle is column 20 + 20 = 40, and 22 characters start at
  // 40 - 11 = 29. The prompt with its 27 starts at 40 - 13 = 27, the title with its 8 at 36.
  EXPECT_EQ(Shown(29, 12, 22, 0), "Kann Datei nicht laden");
  EXPECT_EQ(h.DrawnCell(29, 12, 0).attr, colors.warningEmphasis);
  EXPECT_EQ(Shown(27, 13, 27, 0), "Weiter mit beliebiger Taste");
  // With promptHi off the prompt has the plain warning colour; the next test leaves it alone and
  // gets the emphasis.
  EXPECT_EQ(h.DrawnCell(27, 13, 0).attr, colors.warning);
  ExpectScreenClean();
}

TEST_F(BoxesTest, ErrorBoxWrapsALongSystemText) {
  ErrorBoxLayout box;
  box.width = 20;
  box.height = 5;
  box.texts = {{1, 1, "MySQL:1064:You have an error in your SQL syntax", false, true}};
  box.beep = false;
  ErrorBox(h.con, colors, box);  // no key in the script: WaitKey returns at once
  EXPECT_EQ(h.backend.Beeps(), 0);
  // Window (30, 10) .. (50, 15); the inside is 19 wide.
  EXPECT_EQ(Shown(31, 11, 19), "MySQL:1064:You have");
  EXPECT_EQ(Shown(31, 12, 19), " an error in your S");
  EXPECT_EQ(Shown(31, 13, 19), "QL syntax          ");
  // Too long for the inside: centred with its front cut off.
  EXPECT_EQ(Shown(31, 14, 19), "  beliebiger Taste ");
  // Column 33 holds the b of "beliebiger", the first letter left of the prompt; its 16 visible
  // characters end in column 48.
  EXPECT_EQ(h.DrawnCell(33, 14).attr, colors.warningEmphasis);
}

TEST_F(BoxesTest, ErrorBoxWithoutTitleAndPrompt) {
  ErrorBoxLayout box;
  box.width = 37;
  box.height = 2;
  box.title = "";
  // The 2 is a column inside the window, where the centred text of the first error box has 0. From
  // column 24 the 34 characters leave one blank on either side of the 36 inside.
  box.texts = {{2, 1, "Depot 1 kann nicht gel\x94scht werden"}};
  box.prompt = false;
  h.backend.PushText("x");
  ErrorBox(h.con, colors, box);
  // Window (22, 11) .. (59, 13): one row inside.
  EXPECT_EQ(Shown(22, 11, 38, 0), "\xC9" + std::string(36, '\xCD') + "\xBB");
  // Asking for the drawing at key 0 also shows that the box waits for a key even when it prints no
  // prompt.
  EXPECT_EQ(Shown(23, 12, 36, 0), " Depot 1 kann nicht gel\x94scht werden ");
  EXPECT_EQ(h.backend.Beeps(), 1);
  ExpectScreenClean();
}

// Either case of J confirms. N and Esc decline at once, while x and the arrow key are passed over.
TEST_F(BoxesTest, ConfirmationTakesOnlyJ) {
  struct Case {
    std::vector<Key> keys;
    bool confirmed;
  } cases[] = {
      {{CharKey('j')}, true},
      {{CharKey('J')}, true},
      {{CharKey('x'), ExtKey(keys::kUp), CharKey('n')}, false},
      {{CharKey(27)}, false},
  };
  for (const Case& c : cases) {
    for (Key k : c.keys) h.backend.PushKey(k);
    bool ok = Confirm(h.con, colors,
                      {.width = 66, .title = "[Depot l\x94schen]", .before = "Depot \xAF", .name = "Langfrist",
                       .after = "\xAE l\x94schen? [J/N]"});
    EXPECT_EQ(ok, c.confirmed);
    // All keys of a case must be used up. In the third one this proves that x and Up did not end
    // the question, and it keeps leftovers from answering the next case.
    EXPECT_EQ(h.backend.KeysLeft(), 0u);
    ExpectScreenClean();
  }
  // The question at window (2, 2), the name emphasised.
  EXPECT_EQ(Screen(0), R"(








      ╔═════════════════════════[Depot löschen]═════════════════════════╗
      ║                                                                 ║
      ║ Depot »Langfrist« löschen? [J/N]                                ║
      ║                                                                 ║
      ╚═════════════════════════════════════════════════════════════════╝










)");
  // Key 0 is the j of the first case, since the numbering runs on through the loop. The name
  // covers columns 16 to 24; its quotation marks keep the warning colour. The shadow is one column
  // to the right of the window and one row below it, shifted by one.
  EXPECT_EQ(Colours(0), R"(nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwnnnnnnn
nnnnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnnnn
nnnnnnwwwwwwwwwvvvvvvvvvwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnnnn
nnnnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnnnn
nnnnnnwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww_nnnnnn
nnnnnnn___________________________________________________________________nnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)");
}

// The caret follows the hot letter and is not printed: "Im^port" is chosen with m. The result is
// the capital letter, whichever case was typed.
TEST_F(BoxesTest, MenuReturnsTheHotLetterWithTheWindowOpen) {
  const std::vector<std::string> entries = {"A^SCII Textfile", "Im^port File diskret"};
  h.backend.PushKeys({CharKey('e'), CharKey('s'), ExtKey(keys::kDown), CharKey('m')});
  EXPECT_EQ(Menu(h.con, colors, 50, 4, "[Kurse exportieren]", entries), 'M');
  EXPECT_EQ(h.backend.KeysLeft(), 0u);  // E and s of the Esc entry select nothing
  // The menu does not close its window, so each caller has to do it before opening the next one.
  EXPECT_EQ(h.con.OpenWindows(), 1);
  EXPECT_EQ(h.con.TextColor(), colors.text);
  // The hot letters in their colour; "Esc" is one too.
  EXPECT_EQ(Screen(), R"(








              ╔═══════════════[Kurse exportieren]═══════════════╗
              ║ ASCII Textfile                                  ║
              ║ Import File diskret                             ║
              ║ Esc - zurück                                    ║
              ╚═════════════════════════════════════════════════╝










)");
  // The hot letter A is in column 17 and the m of "Import" in column 18. Height 4 gives three rows
  // inside: two entries and the Esc line, which the menu adds itself.
  EXPECT_EQ(Colours(), R"(nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkknnnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkkjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkjjjkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk_nnnnnnnnnnnnnn
nnnnnnnnnnnnnnn___________________________________________________nnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn)");
  h.con.CloseWindow();
  ExpectScreenClean();

  h.backend.PushKeys({CharKey('a')});
  EXPECT_EQ(Menu(h.con, colors, 50, 4, "[Kurse exportieren]", entries), 'A');
  h.con.CloseWindow();
  h.backend.PushKeys({CharKey(27)});
  // Esc comes back as its character code 27, not as a letter.
  EXPECT_EQ(Menu(h.con, colors, 50, 4, "[Kurse exportieren]", entries), 27);
}

TEST(BoxHelpers, HotLetterAndChoice) {
  EXPECT_EQ(HotLetter("W^KN + Name"), 'W');
  EXPECT_EQ(HotLetter("Im^port"), 'M');
  // The letter before the caret is returned as a capital; a text without a caret gives 0.
  EXPECT_EQ(HotLetter("ohne"), 0);
  HeadlessConsole h;
  h.backend.PushKeys({CharKey('0'), ExtKey(keys::kF1), CharKey('7')});
  // 0 is not in the list and F1 is no character, so both are skipped and the first listed key is
  // returned.
  EXPECT_EQ(ReadChoice(h.con, "123456789\x1B"), '7');
}

}  // namespace
}  // namespace zintra
