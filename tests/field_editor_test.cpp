/*
 * Runs EditField on a headless console with scripted keys and compares what it returns, draws and
 * leaves in EditorState. The starting text is written into the screen cells first, because the
 * editor gets it from there and not as an argument; the keys are queued next, and only then does
 * the call run until a key ends the input. The returned string is the text without trailing blanks
 * plus one terminator character. Single calls are rows of one table; the fixture tests take what a
 * row cannot express, such as state kept between calls, drawn cursor shapes and the help window.
 */
#include "console/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "support/headless_console.h"

namespace zintra {
namespace {

using test::HeadlessConsole;

constexpr int kX = 10, kY = 5;
// Three different attributes, so a check can tell repainted field cells (0x0F) from text put there
// before the call (0x1F) and from the help window (0x5F).
constexpr uint8_t kFieldAttr = 0x0F, kShownAttr = 0x1F, kHelpAttr = 0x5F;

const Key kLeft = ExtKey(keys::kLeft), kRight = ExtKey(keys::kRight), kHome = ExtKey(keys::kHome),
          kEnd = ExtKey(keys::kEnd), kUp = ExtKey(keys::kUp), kDown = ExtKey(keys::kDown),
          kIns = ExtKey(keys::kIns), kDel = ExtKey(keys::kDel), kShiftTab = ExtKey(keys::kShiftTab),
          kCtrlLeft = ExtKey(keys::kCtrlLeft), kCtrlRight = ExtKey(keys::kCtrlRight),
          kAltS = ExtKey(keys::kAltS), kAltY = ExtKey(keys::kAltY), kAltC = ExtKey(keys::kAltC),
          kAltP = ExtKey(keys::kAltP), kUndo = ExtKey(keys::kAltBackspace), kF1 = ExtKey(keys::kF1),
          kPgUp = ExtKey(keys::kPgUp), kEnter = CharKey(keys::kEnter), kEsc = CharKey(keys::kEsc),
          kTab = CharKey(keys::kTab), kBack = CharKey(keys::kBackspace), kCtrlT = CharKey(keys::kCtrlT),
          kCtrlEnter = CharKey(keys::kCtrlEnter);

// A key script from keys and texts (one character key per byte).
std::vector<Key> Keys(std::initializer_list<std::variant<Key, const char*>> parts) {
  std::vector<Key> out;
  for (const auto& part : parts) {
    if (const Key* k = std::get_if<Key>(&part)) {
      out.push_back(*k);
    } else {
      // The cast keeps bytes from 0x80 up positive where char is signed. The loop ends at a zero
      // byte, so a text part cannot hold a key of value 0.
      for (const char* c = std::get<const char*>(part); *c; ++c) out.push_back(CharKey(static_cast<uint8_t>(*c)));
    }
  }
  return out;
}

// n must not be negative, as the cast would turn it into a huge count.
std::vector<Key> Repeat(Key k, int n) { return std::vector<Key>(static_cast<size_t>(n), k); }

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The rows fill this by position, so a new field belongs at the end with a default. length must
// not be below initial.size(): the padding in the test subtracts the two as unsigned values and
// would wrap to a huge count.
struct Case {
  // Doubles as the gtest name suffix, so it has to be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::string initial;
  int length;
  std::vector<Key> keys;
  // The last character tells which key ended the input: \r Enter, \t Tab or Down, \x0F Up or
  // Shift-Tab, \x1B Esc, a zero byte Alt-S or Ctrl-Enter. For the zero byte a row passes the
  // length, std::string("Hallo\0", 6), as a plain literal would stop before it.
  std::string result;  // text and terminator
  // Counted from 0 at the field's left edge and at most length - 1: after "abc" in three cells it
  // is 2, not 3.
  int cursorCell;      // cell the cursor was on when the ending key was read
  bool leave = false;
  bool save = false;
  bool insert = true;
  std::string clipboard = "";        // internal one
  std::string systemClipboard = "";  // of the back end
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FieldEditorTable : public ::testing::TestWithParam<Case> {};

TEST_P(FieldEditorTable, KeysLeaveTextCursorAndFlags) {
  const Case& c = GetParam();
  HeadlessConsole h;
  h.con.WriteAt(kX, kY, c.initial + std::string(c.length - c.initial.size(), ' '), kShownAttr);
  h.con.WriteAt(kX + c.length, kY, "|", kShownAttr);  // must never change
  EditorState ed;
  ed.insertMode = c.insert;
  ed.clipboard = c.clipboard;
  ed.FormLeave = ed.FormSave = true;  // every call clears them first
  h.backend.SetClipboard(c.systemClipboard);
  for (Key k : c.keys) h.backend.PushKey(k);

  std::string result = EditField(h.con, ed, {.x = kX, .y = kY, .length = c.length, .attr = kFieldAttr, .helpAttr = kHelpAttr});

  EXPECT_EQ(result, c.result);
  // An editor that ended too early would leave keys here; one that missed the ending key would
  // throw NoMoreKeys instead.
  EXPECT_EQ(h.backend.KeysLeft(), 0u);
  EXPECT_EQ(h.con.CursorX() - kX, c.cursorCell);
  EXPECT_EQ(h.con.CursorY(), kY);
  EXPECT_FALSE(h.con.CursorVisible());
  EXPECT_EQ(ed.FormLeave, c.leave);
  EXPECT_EQ(ed.FormSave, c.save);
  // The field shows the text, in the field colour; the cell after it is untouched.
  std::string shown = result.substr(0, result.size() - 1);
  // The text is padded back to the full width, so leftovers of a longer old text are caught too:
  // for "X\r" in ten cells, X and nine blanks are expected.
  EXPECT_EQ(h.Text(kX, kY, c.length), shown + std::string(c.length - shown.size(), ' '));
  for (int i = 0; i < c.length; ++i) EXPECT_EQ(h.con.CellAt(kX + i, kY).attr, kFieldAttr) << i;
  // Compares the attribute as well, so repainting one cell too many fails even if the bar itself
  // is kept.
  EXPECT_EQ(h.con.CellAt(kX + c.length, kY), (Cell{'|', kShownAttr}));
}


// A character as the first key replaces the old text, so HXallo needs kRight before X. Insert mode
// pushes characters out at the right end: X at the start of a full abcde gives Xabcd. Alt-P
// follows the mode and leaves the cursor where it was. Shift-Ins writes over the text even in
// insert mode and drops the tab: from cell 1, "A\tB C" turns Hallo into HAB C. Ctrl-T on cell 5 of
// "eins  zwei drei" removes that blank, zwei and the blank after it. Undo returns to the text the
// call started with, not one step back.
INSTANTIATE_TEST_SUITE_P(
    Keys, FieldEditorTable,
    ::testing::Values(
        Case{"FirstKeyReplacesTheText", "Hallo", 10, Keys({"X", kEnter}), "X\r", 1},
        Case{"ArrowFirstThenInsert", "Hallo", 10, Keys({kRight, "X", kEnter}), "HXallo\r", 2},
        Case{"ArrowFirstThenOverwrite", "Hallo", 10, Keys({kRight, "X", kEnter}), "HXllo\r", 2, false, false,
             false},
        Case{"FullFieldInsertPushesTheLastOut", "abcde", 5, Keys({kHome, "X", kEnter}), "Xabcd\r", 1},
        Case{"LastCellRefusesMore", "", 3, Keys({"abcd", kEnter}), "abc\r", 2},
        Case{"BackspaceAtTheEndBlanksTheLastCell", "", 3, Keys({"abc", kBack, kEnter}), "ab\r", 2},
        Case{"BackspaceAtTheEndOverABlank", "", 3, Keys({"ab ", kBack, "X", kEnter}), "aXb\r", 2},
        Case{"BackspaceInTheMiddle", "Hallo", 10, Keys({kRight, kRight, kBack, kEnter}), "Hllo\r", 1},
        Case{"BackspaceAtTheStartDoesNothing", "Hallo", 10, Keys({kHome, kBack, kEnter}), "Hallo\r", 0},
        Case{"CtrlTFromTheStart", "eins  zwei drei", 20, Keys({kHome, kCtrlT, kEnter}), "zwei drei\r", 0},
        Case{"CtrlTOnABlank", "eins  zwei drei", 20, Repeat(kRight, 5) + Keys({kCtrlT, kEnter}),
             "eins drei\r", 5},
        Case{"TabEnds", "Hallo", 10, Keys({kTab}), "Hallo\t", 0},
        Case{"DownEndsLikeTab", "Hallo", 10, Keys({kDown}), "Hallo\t", 0},
        Case{"UpEndsBackwards", "Hallo", 10, Keys({kUp}), "Hallo\x0F", 0},
        Case{"ShiftTabEndsBackwards", "Hallo", 10, Keys({kShiftTab}), "Hallo\x0F", 0},
        Case{"EscReturnsTheShownText", "Hallo", 10, Keys({kRight, "X", kEsc}), "HXallo\x1B", 2, true},
        Case{"AltSSaves", "Hallo", 10, Keys({kAltS}), std::string("Hallo\0", 6), 0, true, true},
        Case{"CtrlEnterSavesLikeAltS", "Hallo", 10, Keys({kEnd, kCtrlEnter}), std::string("Hallo\0", 6), 5,
             true, true},
        Case{"LeftFromBehindTheLastCell", "", 3, Keys({"abc", kLeft, "X", kEnter}), "aXb\r", 2},
        Case{"RightStopsOnTheLastCell", "ab", 3, Repeat(kRight, 5) + Keys({"X", kEnter}), "abX\r", 2},
        Case{"HomeThenType", "Hallo", 10, Keys({kEnd, kHome, "X", kEnter}), "XHallo\r", 1},
        Case{"EndOnTheFirstTrailingBlank", "Hallo", 10, Keys({kEnd, "X", kEnter}), "HalloX\r", 6},
        Case{"EndOfAFullFieldRefusesTyping", "Hallo", 5, Keys({kEnd, "X", kEnter}), "Hallo\r", 4},
        Case{"InsSwitchesToOverwrite", "Hallo", 10, Keys({kIns, kRight, "X", kEnter}), "HXllo\r", 2},
        Case{"DelInTheMiddle", "Hallo", 10, Keys({kRight, kDel, kEnter}), "Hllo\r", 1},
        Case{"DelBehindTheLastCell", "", 3, Keys({"abc", kDel, "X", kEnter}), "abX\r", 2},
        Case{"AltYBlanksTheField", "Hallo", 10, Keys({kEnd, kAltY, "X", kEnter}), "X\r", 1},
        Case{"AltCThenAltPInserts", "Hallo", 10, Keys({kAltC, kEnd, kAltP, kEnter}), "HalloHallo\r", 5},
        Case{"AltPInsertsInTheMiddle", "abcdef", 10, Keys({kRight, kRight, kAltP, kEnter}), "abXYcdef\r", 2,
             false, false, true, "XY"},
        Case{"AltPOverwritesNearTheEnd", "abcdefgh", 10, Keys({kEnd, kAltP, kEnter}), "abcdefghXY\r", 8, false,
             false, false, "XYZ"},
        Case{"AltPOverwritesInTheMiddle", "abcdefgh", 10, Keys({kHome, kRight, kAltP, kEnter}), "aXYZefgh\r",
             1, false, false, false, "XYZ"},
        Case{"UndoAfterEdits", "Hallo", 10, Keys({kRight, "XY", kDel, kAltY, "Z", kUndo, kEnter}), "Hallo\r",
             1},
        Case{"CtrlLeftWordLeft", "eins zwei", 10, Keys({kEnd, kCtrlLeft, "X", kEnter}), "eins Xzwei\r", 6},
        Case{"CtrlLeftTwice", "eins zwei", 10, Keys({kEnd, kCtrlLeft, kCtrlLeft, "X", kEnter}),
             "Xeins zwei\r", 1},
        Case{"CtrlRightWordRight", "eins zwei", 10, Keys({kHome, kCtrlRight, "X", kEnter}), "eins Xzwei\r", 6},
        Case{"CtrlRightNearTheEndOfAFullField", "abcdef", 6, Keys({kHome, kCtrlRight, "X", kEnter}),
             "abcdXe\r", 5},
        Case{"CtrlRightOverTrailingBlanks", "abc", 10, Keys({kHome, kCtrlRight, "X", kEnter}), "abc      X\r",
             9},
        Case{"ShiftInsPastesOverTheText", "Hallo", 10, Keys({kRight, ShiftIns(), kEnter}), "HAB C\r", 5,
             false, false, true, "", "A\tB C"},
        Case{"ShiftInsStopsAtTheFieldEnd", "", 4, Keys({ShiftIns(), kEnter}), "1234\r", 3, false, false, true,
             "", "123456"},
        Case{"CtrlInsCopiesAndChangesNothing", "  Hallo", 10, Keys({CtrlIns(), kEnter}), "  Hallo\r", 0},
        Case{"TypedOAcuteIsACharacter", "Hallo", 10, Keys({CharKey(0xE0), kEnter}), "\xE0\r", 1},
        Case{"LeadingBlanksStay", "  ab", 10, Keys({kEnter}), "  ab\r", 0},
        Case{"UnlistedKeysAreIgnored", "Hallo", 10, Keys({kPgUp, CharKey(1), kF1, kEnter}), "Hallo\r", 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// gtest builds a new fixture for each test, so nothing carries over between tests, but Edit calls
// within one test share the same screen and EditorState.
struct EditorFixture : ::testing::Test {
  HeadlessConsole h;
  EditorState ed;
  // Unlike the table test this does not pad initial: cells behind it keep what was there, so a
  // later call in the same test needs a text at least as long as what the earlier one left.
  std::string Edit(const std::string& initial, int length, bool help = false) {
    h.con.WriteAt(kX, kY, initial, kShownAttr);
    return EditField(h.con, ed,
                     {.x = kX, .y = kY, .length = length, .attr = kFieldAttr, .helpAllowed = help, .helpAttr = kHelpAttr});
  }
};

// Blanks are cut on both sides for the clipboard, whereas the returned text keeps its leading
// ones, as the LeadingBlanksStay row shows.
TEST_F(EditorFixture, CtrlInsPutsTheTrimmedTextOnTheSystemClipboard) {
  h.backend.PushKeys({CtrlIns(), kEnter});
  Edit("  Hallo Welt ", 20);
  EXPECT_EQ(h.backend.Clipboard(), "Hallo Welt");
}

TEST_F(EditorFixture, InsertModeAndClipboardLastBetweenCalls) {
  h.backend.PushKeys({kIns, kAltC, kEnter});
  Edit("erstes", 10);
  EXPECT_FALSE(ed.insertMode);
  EXPECT_EQ(ed.clipboard, "erstes");
  // kRight puts the cursor on cell 1; the six characters of erstes then replace 2 to 7, and the 8
  // stays.
  h.backend.PushKeys({kRight, kAltP, kEnter});
  EXPECT_EQ(Edit("12345678", 10), "1erstes8\r");  // overwrite mode, the saved clipboard
}

TEST_F(EditorFixture, CursorShapeFollowsTheMode) {
  h.con.BeginScreen();
  h.backend.PushKeys({kEnter});
  Edit("abc", 5);
  // This is still the visible cursor from the wait for Enter, although EditField has hidden the
  // console's own by now, which the table test checks.
  CursorState insert = h.backend.DrawnCursor();
  EXPECT_TRUE(insert.visible);
  EXPECT_EQ(insert.first, 80);
  EXPECT_EQ(insert.last, 90);
  // ed is still in insert mode from the first call, so one Ins is enough to reach overwrite mode.
  h.backend.PushKeys({kIns, kEnter});
  Edit("abc", 5);
  CursorState overwrite = h.backend.DrawnCursor();
  EXPECT_EQ(overwrite.first, 15);
  EXPECT_EQ(overwrite.last, 70);
  EXPECT_EQ(overwrite.x, kX);
}

TEST_F(EditorFixture, F1ShowsTheHelpWhenAllowed) {
  h.con.BeginScreen();
  h.backend.PushKeys({kF1, CharKey('x'), kRight, CharKey('Y'), kEnter});
  EXPECT_EQ(Edit("Hallo", 10, true), "HYallo\r");  // the key after F1 only closed the help
  // Keys count from 0 and F1 is key 0, so index 1 picks the screen as it was while x was awaited.
  constexpr int kHelpShown = 1;  // the key that closed the help
  // \xC9 is the top left corner of a double frame in code page 437, so the window starts at column
  // 16, row 4.
  EXPECT_EQ(h.DrawnText(16, 4, 1, kHelpShown), "\xC9");
  EXPECT_EQ(h.DrawnText(37, 4, 6, kHelpShown), "[Help]");
  // Bytes of code page 437: \x18 to \x1B are arrows, \x84, \x94 and \x81 are ä, ö and ü. The
  // literal is split after N\x84 because the c that follows is a hex digit and would become part
  // of the escape. The lines are matched byte for byte, so a change to the help window's wording
  // has to be made here too.
  const char* lines[] = {
      "Ctrl-\x1A:        Wort rechtst",          "Ctrl-\x1B:        Wort links",
      "Ctrl-T:        Wort rechts l\x94schen",    "\x18, Shift TAB:  letztes Feld",
      "\x19, TAB, Enter: N\x84" "chstes Feld",   "Pos1:          Erste Spalte",
      "Ende:          Letze Spalte",             "Alt-S,Ctrl-Ret:Sichern und Ende",
      "Esc:           Bennden ohne sichern",     "Alt-Y:         Feld l\x94schen",
      "Alt-C:         Kopieren (Clipboard)",     "Alt-P:         Einf\x81gen (Clipboard)",
      "Einfg:         Einf\x81gen an/aus",       "Alt-BackSpace: Undo",
  };
  int row = 6;  // window row 2: the inside starts below the frame on row 4
  for (const char* line : lines) {
    EXPECT_EQ(h.DrawnText(18, row, static_cast<int>(std::string(line).size()), kHelpShown), line);
    EXPECT_EQ(h.DrawnCell(18, row, kHelpShown).attr, kHelpAttr);
    ++row;
  }
  EXPECT_EQ(h.con.OpenWindows(), 0);
  EXPECT_EQ(h.con.CellAt(16, 4).ch, ' ');  // closed again
}

TEST_F(EditorFixture, RunsOutOfKeysWithAClearError) {
  // No ending key follows, so the editor asks for a third key and gets the exception instead of
  // waiting forever.
  h.backend.PushText("ab");
  EXPECT_THROW(Edit("", 5), NoMoreKeys);
}

}  // namespace
}  // namespace zintra
