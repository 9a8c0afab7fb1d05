/*
 * Feeds terminal bytes to the key decoder and compares the PC keys that come out, from single
 * sequences to split input and pastes. Feed adds bytes and Next takes one key at a time. The
 * second argument of Next says whether to stop waiting: with false an unfinished sequence stays
 * buffered for the next Feed, with true it is resolved or dropped at once. A paste is delivered as
 * a key first, and its text is then fetched with TakePaste.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/key_decoder.h"

namespace zintra {
namespace {

// Takes the decoder from the caller, so sequences added to it and input left over from before
// still count. Because Next is told not to wait, a trailing Esc comes out as the Esc key.
std::vector<Key> DecodeAll(KeyDecoder& d, std::string_view bytes) {
  d.Feed(bytes);
  std::vector<Key> out;
  Key key;
  while (d.Next(key, true)) out.push_back(key);
  return out;
}

// Uses a fresh decoder, so nothing carries over from one call to the next.
std::vector<Key> DecodeAll(std::string_view bytes) {
  KeyDecoder d;
  return DecodeAll(d, bytes);
}

TEST(KeyDecoder, TerminalSequencesBecomePcKeys) {
  // In these sequences the modifier parameter is 1 plus the sum of 1 for Shift, 2 for Alt and 4
  // for Ctrl. In \x1b[27;6;13~ the 6 is 1 + 1 + 4, so Ctrl and Shift, and 13 is the code of Enter.
  // The CSI u form puts the key code first: \x1b[115;3u is s with Alt.
  struct Case {
    const char* name;
    std::string bytes;
    Key key;
  } cases[] = {
      {"Alt-x", "\x1bx", ExtKey(keys::kAltX)},
      {"Alt-X", "\x1bX", ExtKey(keys::kAltX)},
      {"Alt-s", "\x1bs", ExtKey(keys::kAltS)},
      {"Alt-y", "\x1by", ExtKey(keys::kAltY)},
      {"Alt-c", "\x1b" "c", ExtKey(keys::kAltC)},
      {"Alt-p", "\x1bp", ExtKey(keys::kAltP)},
      {"Alt-Backspace", "\x1b\x7f", ExtKey(keys::kAltBackspace)},
      {"Esc alone", "\x1b", CharKey(keys::kEsc)},
      {"Up", "\x1b[A", ExtKey(keys::kUp)},
      {"Up application mode", "\x1bOA", ExtKey(keys::kUp)},
      {"Down", "\x1b[B", ExtKey(keys::kDown)},
      {"Right", "\x1b[C", ExtKey(keys::kRight)},
      {"Left", "\x1bOD", ExtKey(keys::kLeft)},
      {"Home", "\x1b[1~", ExtKey(keys::kHome)},
      {"Home xterm", "\x1b[H", ExtKey(keys::kHome)},
      {"End", "\x1b[4~", ExtKey(keys::kEnd)},
      {"End xterm", "\x1bOF", ExtKey(keys::kEnd)},
      {"PgUp", "\x1b[5~", ExtKey(keys::kPgUp)},
      {"PgDn", "\x1b[6~", ExtKey(keys::kPgDn)},
      {"Ins", "\x1b[2~", ExtKey(keys::kIns)},
      {"Del", "\x1b[3~", ExtKey(keys::kDel)},
      {"F1", "\x1bOP", ExtKey(keys::kF1)},
      {"F1 vt", "\x1b[11~", ExtKey(keys::kF1)},
      {"F1 Linux console", "\x1b[[A", ExtKey(keys::kF1)},
      {"F10", "\x1b[21~", ExtKey(keys::kF1 + 9)},
      {"Shift-Tab", "\x1b[Z", ExtKey(keys::kShiftTab)},
      {"Ctrl-Right", "\x1b[1;5C", ExtKey(keys::kCtrlRight)},
      {"Ctrl-Left", "\x1b[1;5D", ExtKey(keys::kCtrlLeft)},
      {"Ctrl-Left rxvt", "\x1bOd", ExtKey(keys::kCtrlLeft)},
      {"Ctrl-End", "\x1b[1;5F", ExtKey(keys::kCtrlEnd)},
      {"Ctrl-PgDn", "\x1b[6;5~", ExtKey(keys::kCtrlPgDn)},
      {"Shift-Ins", "\x1b[2;2~", ShiftIns()},
      {"Ctrl-Ins", "\x1b[2;5~", CtrlIns()},
      {"Ctrl-Del", "\x1b[3;5~", CursorBlockCombo(keys::kDel)},
      {"Alt-Up", "\x1b[1;3A", CursorBlockCombo(keys::kUp)},
      {"Shift-Up", "\x1b[1;2A", CursorBlockCombo(keys::kUp)},
      {"Shift-Down", "\x1b[1;2B", CursorBlockCombo(keys::kDown)},
      {"Shift-Home", "\x1b[1;2H", CursorBlockCombo(keys::kHome)},
      {"Shift-Del", "\x1b[3;2~", CursorBlockCombo(keys::kDel)},
      {"Shift-PgDn", "\x1b[6;2~", CursorBlockCombo(keys::kPgDn)},
      {"Ctrl-Enter CSI u", "\x1b[13;5u", CharKey(keys::kCtrlEnter)},
      {"Ctrl-Enter modifyOtherKeys", "\x1b[27;5;13~", CharKey(keys::kCtrlEnter)},
      {"Ctrl-Shift-Enter", "\x1b[27;6;13~", CharKey(keys::kCtrlEnter)},
      {"Shift-Enter", "\x1b[27;2;13~", CharKey(keys::kEnter)},
      {"Enter CSI u", "\x1b[13u", CharKey(keys::kEnter)},
      {"Shift-Tab modifyOtherKeys", "\x1b[27;2;9~", ExtKey(keys::kShiftTab)},
      {"Alt-s CSI u", "\x1b[115;3u", ExtKey(keys::kAltS)},
      {"Ctrl-t CSI u", "\x1b[116;5u", CharKey(keys::kCtrlT)},
      {"Shift-a CSI u", "\x1b[97;2u", CharKey('A')},
      {"\xC3\xA4 CSI u", "\x1b[228;2u", CharKey(0x84)},
      {"Alt-Backspace CSI u", "\x1b[127;3u", ExtKey(keys::kAltBackspace)},
      {"Enter", "\r", CharKey(keys::kEnter)},
      {"Ctrl-Enter is Ctrl-J", "\n", CharKey(keys::kCtrlEnter)},
      {"Tab", "\t", CharKey(keys::kTab)},
      {"Backspace DEL", "\x7f", CharKey(keys::kBackspace)},
      {"Backspace BS", "\b", CharKey(keys::kBackspace)},
      {"Ctrl-T", "\x14", CharKey(keys::kCtrlT)},
      {"a", "a", CharKey('a')},
      {"\xC3\xA4 UTF-8", "\xC3\xA4", CharKey(0x84)},
      {"\xC3\x9F UTF-8", "\xC3\x9F", CharKey(0xE1)},
      {"\xC3\x9C UTF-8", "\xC3\x9C", CharKey(0x9A)},
      {"typed \xC3\x93 is a character", "\xC3\x93", CharKey(0xE0)},
      {"Latin-1 byte", "\xE4", CharKey(0x84)},
  };
  for (const Case& c : cases) {
    std::vector<Key> got = DecodeAll(c.bytes);
    // Exactly one key must come out. A sequence that is only partly recognised would leave its
    // remaining bytes behind as typed characters.
    ASSERT_EQ(got.size(), 1u) << c.name;
    EXPECT_EQ(got[0], c.key) << c.name << ": " << int(got[0].ch) << "/" << int(got[0].scan) << "/"
                             << int(got[0].mods);
  }
  // This typed letter has the CP850 code 0xE0 and must stay an ordinary character, while Ctrl-Ins
  // counts as a cursor block combination.
  EXPECT_FALSE(DecodeAll("\xC3\x93")[0].isCursorBlockCombo());
  EXPECT_TRUE(DecodeAll("\x1b[2;5~")[0].isCursorBlockCombo());
}

TEST(KeyDecoder, EveryAltLetterHasItsPcScanCode) {
  const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  // Scan codes run on from left to right within a keyboard row, so the first code of each row is
  // enough: s is second in its row and gives 0x1E + 1 = 0x1F.
  const uint8_t first[] = {0x10, 0x1E, 0x2C};
  int letters = 0;
  for (int r = 0; r < 3; ++r) {
    for (int i = 0; rows[r][i]; ++i, ++letters) {
      char seq[3] = {'\x1b', rows[r][i], 0};
      std::vector<Key> got = DecodeAll(seq);
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0], ExtKey(static_cast<uint8_t>(first[r] + i))) << rows[r][i];
    }
  }
  // Guards the table itself, since a letter left out of the rows would otherwise go untested.
  EXPECT_EQ(letters, 26);
  // A character that is not a letter has no such scan code and gives 0.
  EXPECT_EQ(AltLetterScan('1'), 0);
}

TEST(KeyDecoder, SequencesInARowAndThingsThatAreNoKey) {
  EXPECT_EQ(DecodeAll("a\x1b[Ab"), (std::vector<Key>{CharKey('a'), ExtKey(keys::kUp), CharKey('b')}));
  // Esc then Esc: two Esc keys.
  EXPECT_EQ(DecodeAll("\x1b\x1b"), (std::vector<Key>{CharKey(27), CharKey(27)}));
  // Esc before a digit is Esc and the digit.
  EXPECT_EQ(DecodeAll("\x1b" "5"), (std::vector<Key>{CharKey(27), CharKey('5')}));
  // Unknown sequences, characters without CP850 code and NUL give nothing.
  EXPECT_EQ(DecodeAll("\x1b[201~x\xE2\x82\xAC\x1b[?1;2c"), (std::vector<Key>{CharKey('x')}));
  // Extended forms without a key: a character CP850 lacks, too many parameters, subparameters.
  EXPECT_EQ(DecodeAll("\x1b[8364;5u\x1b[27;5;13;1~\x1b[13:1;5uy"), (std::vector<Key>{CharKey('y')}));
  // The length is given because a bare literal would end at the NUL and feed nothing at all.
  EXPECT_TRUE(DecodeAll(std::string("\0", 1)).empty());
  // An invalid UTF-8 lead before an ASCII letter: the Latin-1 reading and the letter.
  EXPECT_EQ(DecodeAll("\xE4x"), (std::vector<Key>{CharKey(0x84), CharKey('x')}));
}

TEST(KeyDecoder, WaitsForTheRestOfASequence) {
  KeyDecoder d;
  Key key;
  d.Feed("\x1b[1;5");
  // The bytes so far could still become several keys, so Next reports none and keeps them. The C
  // fed next completes Ctrl-Right.
  EXPECT_FALSE(d.Next(key, false));
  d.Feed("C");
  ASSERT_TRUE(d.Next(key, false));
  EXPECT_EQ(key, ExtKey(keys::kCtrlRight));

  // A lone UTF-8 lead byte waits in the same way, as it might also be a complete Latin-1
  // character.
  d.Feed("\xC3");
  EXPECT_FALSE(d.Next(key, false));
  d.Feed("\xA4");
  ASSERT_TRUE(d.Next(key, false));
  EXPECT_EQ(key, CharKey(0x84));

  d.Feed("\x1b");
  // A single Esc may be the key or the start of a sequence. HasBytes tells the caller that
  // something is pending, so it can wait a little and then call Next with true.
  EXPECT_FALSE(d.Next(key, false));
  EXPECT_TRUE(d.HasBytes());
  ASSERT_TRUE(d.Next(key, true));  // no more came in time: the Esc key
  EXPECT_EQ(key, CharKey(keys::kEsc));

  d.Feed("\x1b[2;");  // cut off: dropped when flushed
  EXPECT_FALSE(d.Next(key, true));
  EXPECT_FALSE(d.HasBytes());
}

TEST(KeyDecoder, BracketedPasteIsShiftInsWithItsText) {
  KeyDecoder d;
  Key key;
  // The paste's end mark \x1b[201~ is split over two calls to Feed, so its first part must be
  // neither taken for pasted text nor lost.
  d.Feed("a\x1b[200~Hallo\r\n\xC3\xA4 \x1b[20");
  ASSERT_TRUE(d.Next(key, true));
  EXPECT_EQ(key, CharKey('a'));
  // No end mark yet: the paste waits for it, however long it takes.
  EXPECT_FALSE(d.Next(key, true));
  // An open paste does not count as pending bytes, even with half an end mark received.
  EXPECT_FALSE(d.HasBytes());
  d.Feed("1~b");
  ASSERT_TRUE(d.Next(key, false));
  EXPECT_EQ(key, PastedShiftIns());
  EXPECT_EQ(key.mods & Key::kModShift, Key::kModShift);  // Shift-Ins to whoever reads it
  // The paste comes back as the terminal sent it, with its line ends and UTF-8 unchanged, unlike
  // typed characters, which are turned into CP850.
  EXPECT_EQ(d.TakePaste(), "Hallo\r\n\xC3\xA4 ");
  ASSERT_TRUE(d.Next(key, false));
  EXPECT_EQ(key, CharKey('b'));
  // An empty paste still produces the key.
  EXPECT_EQ(DecodeAll("\x1b[200~\x1b[201~"), std::vector<Key>{PastedShiftIns()});
}

TEST(KeyDecoder, TerminfoSequencesComeFirst) {
  KeyDecoder d;
  // Unknown at first, so it gives nothing. The same decoder is used throughout, which shows that
  // sequences can be added after it has already decoded input.
  EXPECT_TRUE(DecodeAll(d, "\x1b[7$").empty());
  d.AddSequence("\x1b[7$", ExtKey(keys::kHome));
  // This sequence is built in as Up. Mapping it to Down makes it visible that the added entry
  // wins.
  d.AddSequence("\x1bOA", ExtKey(keys::kDown));
  EXPECT_EQ(DecodeAll(d, "\x1b[7$"), std::vector<Key>{ExtKey(keys::kHome)});
  EXPECT_EQ(DecodeAll(d, "\x1bOA"), std::vector<Key>{ExtKey(keys::kDown)});
}

}  // namespace
}  // namespace zintra
