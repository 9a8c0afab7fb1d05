/*
 * Collects terminal bytes in one buffer and cuts keys off its front. Feed only appends; Next
 * removes what the Decode methods report as used, and these are const, so an incomplete sequence
 * stays untouched until more bytes arrive or the caller flushes. Sequences added through
 * AddSequence are matched first, then the CSI, SS3 and Alt forms. Between the paste marks the
 * bytes bypass decoding and gather as text.
 */
#include "console/key_decoder.h"

#include <cctype>
#include <algorithm>
#include <cstdint>

#include "base/cp850.h"
#include "base/utf8.h"

namespace zintra {
namespace {

constexpr char kEscChar = 0x1B;
// With this many bytes buffered and no final byte in sight, a CSI sequence is given up even
// without flush, so garbage cannot block the keyboard.
constexpr size_t kLongestCsi = 32;
constexpr std::string_view kPasteStart = "\x1b[200~", kPasteEnd = "\x1b[201~";
// Bytes of a paste beyond this count are still read up to the end mark, but dropped.
constexpr size_t kLongestPaste = 65536;

// Ctrl code of a cursor-block key, 0 when the combination has none.
uint8_t CtrlCode(uint8_t base) {
  switch (base) {
    case keys::kLeft: return keys::kCtrlLeft;
    case keys::kRight: return keys::kCtrlRight;
    case keys::kHome: return keys::kCtrlHome;
    case keys::kEnd: return keys::kCtrlEnd;
    case keys::kPgUp: return keys::kCtrlPgUp;
    case keys::kPgDn: return keys::kCtrlPgDn;
    case keys::kUp: return keys::kCtrlUp;
    case keys::kDown: return keys::kCtrlDown;
    default: return 0;
  }
}

// A cursor-block key with the xterm modifier number (1 none, 2 Shift, 5 Ctrl, ...).
// Of the Shift combinations only Shift-Ins has a code of its own.
Key CursorBlockKey(uint8_t base, int modifier) {
  if (modifier <= 1) return ExtKey(base);
  if (modifier == 2 && base == keys::kIns) return ShiftIns();
  if (modifier == 5) {
    // Needs its own test: CtrlCode knows no Ctrl-Ins, and the fallback below would carry kIns as
    // scan instead of kCtrlIns.
    if (base == keys::kIns) return CtrlIns();
    if (uint8_t code = CtrlCode(base)) return ExtKey(code);
  }
  return CursorBlockCombo(base);
}

uint8_t FunctionKeyScan(int n) {  // F1 .. F12
  // Expects n from 1 to 12. F10 gives 0x3B + 9 = 0x44; F11 and F12 do not continue that run.
  if (n <= 10) return static_cast<uint8_t>(keys::kF1 + n - 1);
  return n == 11 ? keys::kF11 : keys::kF12;
}

// Scan code of the "ESC [ n ~" keys; negative numbers are F-key numbers.
int TildeKey(int n) {
  switch (n) {
    case 1: case 7: return keys::kHome;
    case 2: return keys::kIns;
    case 3: return keys::kDel;
    case 4: case 8: return keys::kEnd;
    case 5: return keys::kPgUp;
    case 6: return keys::kPgDn;
    // The numbers skip 16 and 22, so each run has its own offset: 15 is F5, 17 is F6, 21 is F10
    // and 23 is F11.
    case 11: case 12: case 13: case 14: case 15: return -(n - 10);
    case 17: case 18: case 19: case 20: case 21: return -(n - 11);
    case 23: case 24: return -(n - 12);
    default: return 0;
  }
}

uint8_t LetterKey(char c) {  // the cursor keys of "ESC [ x" and "ESC O x"
  switch (c) {
    case 'A': return keys::kUp;
    case 'B': return keys::kDown;
    case 'C': return keys::kRight;
    case 'D': return keys::kLeft;
    case 'H': return keys::kHome;
    case 'F': return keys::kEnd;
    default: return 0;
  }
}

Key CharKeyOf(char32_t cp) { return CharKey(UnicodeToCp850(cp)); }

// A character key reported with its modifiers, as xterm's modifyOtherKeys
// ("ESC [ 27 ; m ; code ~") and the CSI u form ("ESC [ code ; m u") send it.
// Modifier number m - 1 is a bit set: 1 Shift, 2 Alt, 4 Ctrl.
Key ModifiedCharKey(int code, int modifier) {
  // A missing modifier arrives as 0 and counts as none, like 1. Number 6 gives bits 5, that is
  // Shift and Ctrl.
  const int bits = modifier > 1 ? modifier - 1 : 0;
  const bool shift = bits & 1, alt = bits & 2, ctrl = bits & 4;
  switch (code) {
    case keys::kEnter: return CharKey(ctrl ? keys::kCtrlEnter : keys::kEnter);
    case keys::kTab: return shift ? ExtKey(keys::kShiftTab) : CharKey(keys::kTab);
    case keys::kEsc: return CharKey(keys::kEsc);
    case keys::kBackspace:
    case 0x7F: return alt ? ExtKey(keys::kAltBackspace) : CharKey(keys::kBackspace);
    default: break;
  }
  if (code < 0x20) return CharKey(static_cast<uint8_t>(code));
  // The range test comes first because isalpha is undefined for values beyond unsigned char. Alt
  // wins over Ctrl and Ctrl over Shift; Ctrl with "a" gives 0x61 & 0x1F = 1.
  if (code < 0x80 && std::isalpha(code)) {
    if (alt) return ExtKey(AltLetterScan(static_cast<char>(code)));
    if (ctrl) return CharKey(static_cast<uint8_t>(code & 0x1F));
    if (shift) return CharKey(static_cast<uint8_t>(std::toupper(code)));
  }
  return CharKeyOf(static_cast<char32_t>(code));
}

}  // namespace

void KeyDecoder::AddSequence(std::string sequence, Key key) {
  // An empty sequence would match everything and use up no byte, so Next would return the same key
  // forever; a bare Esc would hide the built-in forms.
  if (sequence.size() > 1 && sequence[0] == kEscChar) sequences_.emplace_back(std::move(sequence), key);
}

void KeyDecoder::Feed(std::string_view bytes) { buffer_.append(bytes); }

bool KeyDecoder::CollectPaste() {
  size_t end = buffer_.find(kPasteEnd);
  // Without the end mark, the bytes that could be its beginning stay.
  size_t take = end != std::string::npos ? end : buffer_.size() - std::min(buffer_.size(), kPasteEnd.size() - 1);
  // The inner min keeps the subtraction from wrapping below zero. While the end mark is missing,
  // the last 5 bytes stay in the buffer: of "abc" ESC "[2" only "a" is taken.
  paste_.append(buffer_, 0, std::min(take, kLongestPaste - std::min(paste_.size(), kLongestPaste)));
  // Bytes behind the end mark remain and are decoded as ordinary keys.
  buffer_.erase(0, end != std::string::npos ? end + kPasteEnd.size() : take);
  if (end == std::string::npos) return false;
  // Replaces the text of an earlier paste that was not fetched with TakePaste.
  pasted_ = std::move(paste_);
  paste_.clear();
  inPaste_ = false;
  return true;
}

bool KeyDecoder::Next(Key& key, bool flush) {
  for (;;) {
    if (inPaste_) {
      if (!CollectPaste()) return false;
      key = PastedShiftIns();
      return true;
    }
    // Only a complete start mark matches. A partial one such as ESC "[20" falls through to Decode,
    // which leaves it waiting unless flush is set.
    if (buffer_.compare(0, kPasteStart.size(), kPasteStart) == 0) {
      buffer_.erase(0, kPasteStart.size());
      inPaste_ = true;
      continue;
    }
    if (buffer_.empty()) return false;
    size_t used = 0;
    Step step = Decode(key, used, flush);
    if (step == Step::kIncomplete) return false;
    buffer_.erase(0, used);
    // Skipped bytes are gone by now, so the loop goes on to the next key instead of reporting
    // none.
    if (step == Step::kKey) return true;
  }
}

KeyDecoder::Step KeyDecoder::Decode(Key& key, size_t& used, bool flush) const {
  // Expects a non-empty buffer. Without the cast, bytes from 0x80 up would be negative where char
  // is signed.
  auto b = static_cast<uint8_t>(buffer_[0]);
  used = 1;
  if (b == 0x1B) return DecodeEscape(key, used, flush);
  if (b >= 0x80) return DecodeUtf8(key, used, flush);
  if (b == 0) return Step::kSkip;  // NUL would read as an extended key
  key = CharKey(b == 0x7F ? keys::kBackspace : b);
  return Step::kKey;
}

KeyDecoder::Step KeyDecoder::DecodeEscape(Key& key, size_t& used, bool flush) const {
  if (buffer_.size() == 1) {
    if (!flush) return Step::kIncomplete;
    key = CharKey(keys::kEsc);
    return Step::kKey;
  }
  const std::pair<std::string, Key>* best = nullptr;
  bool couldGrow = false;
  for (const auto& entry : sequences_) {
    const std::string& seq = entry.first;
    if (buffer_.compare(0, seq.size(), seq) == 0) {
      // The longest match wins, whatever the order in which the sequences were added.
      if (!best || seq.size() > best->first.size()) best = &entry;
    } else if (seq.size() > buffer_.size() && seq.compare(0, buffer_.size(), buffer_) == 0) {
      couldGrow = true;
    }
  }
  // Even a full match waits while a longer sequence is still possible; flush settles for the
  // match.
  if (couldGrow && !flush) return Step::kIncomplete;
  if (best) {
    key = best->second;
    used = best->first.size();
    return Step::kKey;
  }
  char second = buffer_[1];
  if (second == '[') return DecodeCsi(key, used, flush);
  if (second == 'O') return DecodeSs3(key, used, flush);
  if (uint8_t scan = AltLetterScan(second)) {
    key = ExtKey(scan);
    used = 2;
    return Step::kKey;
  }
  if (second == 0x7F || second == 0x08) {
    key = ExtKey(keys::kAltBackspace);
    used = 2;
    return Step::kKey;
  }
  // Only the Esc is used up. The second byte stays and is decoded on the next call, so ESC "1"
  // gives Esc and then "1".
  key = CharKey(keys::kEsc);  // Esc followed by an ordinary key
  used = 1;
  return Step::kKey;
}

KeyDecoder::Step KeyDecoder::DecodeCsi(Key& key, size_t& used, bool flush) const {
  const size_t n = buffer_.size();
  if (n == 2) {
    if (!flush) return Step::kIncomplete;
    key = CharKey(keys::kEsc);
    // The "[" stays in the buffer and follows as a typed character.
    used = 1;
    return Step::kKey;
  }
  if (buffer_[2] == '[') {  // Linux console F1 .. F5: ESC [ [ A .. E
    if (n == 3) {
      if (!flush) return Step::kIncomplete;
      used = 3;
      return Step::kSkip;
    }
    used = 4;
    char c = buffer_[3];
    if (c < 'A' || c > 'E') return Step::kSkip;
    key = ExtKey(FunctionKeyScan(c - 'A' + 1));
    return Step::kKey;
  }
  size_t i = 2;
  while (i < n && static_cast<uint8_t>(buffer_[i]) >= 0x20 && static_cast<uint8_t>(buffer_[i]) <= 0x3F) ++i;
  if (i == n) {
    if (!flush && n < kLongestCsi) return Step::kIncomplete;
    used = n;  // cut off or garbage
    return Step::kSkip;
  }
  auto final = static_cast<uint8_t>(buffer_[i]);
  if (final < 0x40 || final > 0x7E) {
    // The offending byte is not used up, so an ESC that interrupts a sequence can start a new one.
    used = i;
    return Step::kSkip;
  }
  // The whole sequence counts as used from here on, so a skipped one does not leave its digits
  // behind as typed text.
  used = i + 1;

  // Omitted parameters stay 0, and count is the number of semicolons. ESC "[1;5C" gives 1 and 5
  // with count 1, which ends as Ctrl-Right.
  int params[3] = {0, 0, 0};
  int count = 0;
  for (size_t k = 2; k < i; ++k) {
    char c = buffer_[k];
    if (c == ';') {
      if (++count > 2) return Step::kSkip;
    } else if (c >= '0' && c <= '9') {
      params[count] = params[count] * 10 + (c - '0');
      // The largest Unicode code point as the limit also keeps the next multiplication by ten
      // within int.
      if (params[count] > 0x10FFFF) return Step::kSkip;
    } else {
      return Step::kSkip;  // private or unknown parameters
    }
  }
  int modifier = params[1];

  if (final == 'u') {
    key = ModifiedCharKey(params[0], modifier);
    // Character and scan code both 0 mean no key, as for code 0.
    return key.ch == 0 && key.scan == 0 ? Step::kSkip : Step::kKey;
  }
  // Has to precede the count test below, which drops sequences with three parameters.
  if (final == '~' && params[0] == 27 && count == 2) {
    key = ModifiedCharKey(params[2], modifier);
    return key.ch == 0 && key.scan == 0 ? Step::kSkip : Step::kKey;
  }
  if (count > 1) return Step::kSkip;

  if (final == 'Z') {
    key = ExtKey(keys::kShiftTab);
    return Step::kKey;
  }
  if (uint8_t base = LetterKey(static_cast<char>(final))) {
    key = CursorBlockKey(base, modifier);
    return Step::kKey;
  }
  if (final >= 'P' && final <= 'S') {
    if (modifier > 1) return Step::kSkip;
    key = ExtKey(FunctionKeyScan(final - 'P' + 1));
    return Step::kKey;
  }
  if (final == '~') {
    int code = TildeKey(params[0]);
    if (code > 0) {
      key = CursorBlockKey(static_cast<uint8_t>(code), modifier);
      return Step::kKey;
    }
    // Function keys with a modifier are dropped rather than passed on as the plain key.
    if (code < 0 && modifier <= 1) {
      key = ExtKey(FunctionKeyScan(-code));
      return Step::kKey;
    }
  }
  return Step::kSkip;
}

KeyDecoder::Step KeyDecoder::DecodeSs3(Key& key, size_t& used, bool flush) const {
  if (buffer_.size() == 2) {
    if (!flush) return Step::kIncomplete;
    // ESC "O" with nothing after it is Alt-O, since both begin alike and only time tells them
    // apart.
    key = ExtKey(AltLetterScan('O'));
    used = 2;
    return Step::kKey;
  }
  used = 3;
  char c = buffer_[2];
  if (uint8_t base = LetterKey(c)) {
    key = ExtKey(base);
    return Step::kKey;
  }
  if (c >= 'P' && c <= 'S') {
    key = ExtKey(FunctionKeyScan(c - 'P' + 1));
    return Step::kKey;
  }
  if (c == 'M') {  // Enter of the keypad in application mode
    key = CharKey(keys::kEnter);
    return Step::kKey;
  }
  static constexpr uint8_t kRxvtCtrl[] = {keys::kCtrlUp, keys::kCtrlDown, keys::kCtrlRight,
                                          keys::kCtrlLeft};
  if (c >= 'a' && c <= 'd') {
    key = ExtKey(kRxvtCtrl[c - 'a']);
    return Step::kKey;
  }
  return Step::kSkip;
}

KeyDecoder::Step KeyDecoder::DecodeUtf8(Key& key, size_t& used, bool flush) const {
  char32_t cp = 0;
  size_t length = 1;
  // Qualified because the member function of the same name hides the free one.
  Utf8Step step = zintra::DecodeUtf8(buffer_, 0, cp, length);
  if (step == Utf8Step::kIncomplete) {
    if (!flush) return Step::kIncomplete;
    step = Utf8Step::kInvalid;  // nothing followed in time: a single byte of a Latin-1 terminal
  }
  // A byte that is no UTF-8 comes from a Latin-1 terminal.
  if (step == Utf8Step::kInvalid) {
    // Latin-1 bytes equal their Unicode code points: 0xE4 is U+00E4. Only one byte is used, so
    // those after it are tried afresh.
    cp = static_cast<uint8_t>(buffer_[0]);
    length = 1;
  }
  used = length;
  key = CharKeyOf(cp);
  return key.ch == 0 ? Step::kSkip : Step::kKey;
}

}  // namespace zintra
