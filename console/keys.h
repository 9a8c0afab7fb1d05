// Keys in the PC convention: a character, or character 0 plus a scan code.
#pragma once
#include <cstdint>

namespace zintra {

struct Key {
  uint8_t ch = 0;    // the character; 0 for an extended key
  uint8_t scan = 0;  // scan code of an extended key
  uint8_t mods = 0;  // kModShift, kModCursorBlock

  bool extended() const { return ch == 0; }
  bool is(uint8_t c) const { return ch == c && ch != 0; }
  bool isExt(uint8_t s) const { return ch == 0 && scan == s; }
  // Ctrl-Ins and the other cursor-block combinations without a code of their
  // own: character 0xE0, told apart from a typed "Ó" (also 0xE0) by the flag.
  bool isCursorBlockCombo() const { return ch == 0xE0 && (mods & kModCursorBlock); }

  static constexpr uint8_t kModShift = 1;
  static constexpr uint8_t kModCursorBlock = 2;
};

inline Key CharKey(uint8_t c) { return Key{c, 0, 0}; }
inline Key ExtKey(uint8_t scan, uint8_t mods = 0) { return Key{0, scan, mods}; }

namespace keys {
constexpr uint8_t kTab = 9, kCtrlEnter = 10, kEnter = 13, kEsc = 27, kBackspace = 8, kCtrlT = 20;
// Scan codes of extended keys.
constexpr uint8_t kF1 = 0x3B, kHome = 0x47, kUp = 0x48, kPgUp = 0x49, kLeft = 0x4B,
                  kRight = 0x4D, kEnd = 0x4F, kDown = 0x50, kPgDn = 0x51, kIns = 0x52,
                  kDel = 0x53, kShiftTab = 0x0F, kCtrlLeft = 0x73, kCtrlRight = 0x74,
                  kAltX = 0x2D, kAltS = 0x1F, kAltY = 0x15, kAltC = 0x2E, kAltP = 0x19,
                  kAltBackspace = 0x0E;
}  // namespace keys

inline Key ShiftIns() { return ExtKey(keys::kIns, Key::kModShift); }
inline Key CtrlIns() { return Key{0xE0, 0x92, Key::kModCursorBlock}; }

}  // namespace zintra
