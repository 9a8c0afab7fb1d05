// Keys in the PC convention: a character, or character 0 plus a scan code.
#pragma once
#include <cstdint>

namespace zintra {

struct Key {
  uint8_t ch = 0;    // the character; 0 for an extended key
  uint8_t scan = 0;  // scan code of an extended key
  uint8_t mods = 0;  // kModShift, kModCursorBlock, kModPaste

  bool extended() const { return ch == 0; }
  bool is(uint8_t c) const { return ch == c && ch != 0; }
  bool isExt(uint8_t s) const { return ch == 0 && scan == s; }
  // Ctrl-Ins and the other cursor-block combinations without a code of their
  // own: character 0xE0, told apart from a typed "Ó" (also 0xE0) by the flag.
  bool isCursorBlockCombo() const { return ch == 0xE0 && (mods & kModCursorBlock); }
  bool operator==(const Key&) const = default;

  static constexpr uint8_t kModShift = 1;
  static constexpr uint8_t kModCursorBlock = 2;
  static constexpr uint8_t kModPaste = 4;  // Shift-Ins that carries a text the terminal pasted
};

inline Key CharKey(uint8_t c) { return Key{c, 0, 0}; }
inline Key ExtKey(uint8_t scan, uint8_t mods = 0) { return Key{0, scan, mods}; }

namespace keys {
constexpr uint8_t kTab = 9, kCtrlEnter = 10, kCtrlL = 12, kEnter = 13, kEsc = 27, kBackspace = 8,
                  kCtrlT = 20;
// Scan codes of extended keys.
constexpr uint8_t kF1 = 0x3B, kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B,
                  kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52,
                  kDel = 0x53, kShiftTab = 0x0F, kCtrlLeft = 0x73, kCtrlRight = 0x74,
                  kAltX = 0x2D, kAltS = 0x1F, kAltY = 0x15, kAltC = 0x2E, kAltP = 0x19,
                  kAltBackspace = 0x0E;
// Not a key: the terminal's size has changed (from the back end to the console).
constexpr uint8_t kResize = 0xF0;
// F1 .. F10 are kF1 .. kF1 + 9; then F11, F12.
constexpr uint8_t kF11 = 0x85, kF12 = 0x86;
// Ctrl variants of the cursor block that have codes of their own.
constexpr uint8_t kCtrlEnd = 0x75, kCtrlPgDn = 0x76, kCtrlHome = 0x77, kCtrlPgUp = 0x84,
                  kCtrlUp = 0x8D, kCtrlDown = 0x91, kCtrlIns = 0x92;
}  // namespace keys

inline Key ShiftIns() { return ExtKey(keys::kIns, Key::kModShift); }
inline Key PastedShiftIns() { return ExtKey(keys::kIns, Key::kModShift | Key::kModPaste); }
// A cursor-block combination without a code of its own; scan names the key.
inline Key CursorBlockCombo(uint8_t scan) { return Key{0xE0, scan, Key::kModCursorBlock}; }
inline Key CtrlIns() { return CursorBlockCombo(keys::kCtrlIns); }
inline Key ResizeKey() { return ExtKey(keys::kResize); }

// Scan code of Alt + letter (a..z, either case), 0 for any other character.
uint8_t AltLetterScan(char letter);

}  // namespace zintra
