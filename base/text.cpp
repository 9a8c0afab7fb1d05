/*
 * Works byte by byte and keeps no state; ReplaceAll edits its argument in place, the others return
 * a new string.
 */
#include "base/text.h"

#include <algorithm>
#include <cstdint>

namespace zintra {

namespace {

// Compared unsigned, so a byte from 0x80 up, negative where char is signed, does not count as
// blank.
bool IsBlankOrControl(char c) { return static_cast<uint8_t>(c) <= ' '; }

}  // namespace

std::string StrOfChar(char c, int count) {
  // A negative count gives an empty string; unclamped, the cast would turn it into a huge size.
  return std::string(static_cast<size_t>(std::clamp(count, 0, 255)), c);
}

std::string JNStr(long long value) { return value == 1 ? "J" : "N"; }

void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return;
  // A replacement that contains the search text would never end: one pass then.
  bool repeat = replacement.find(search) == std::string_view::npos;
  size_t pos = 0;
  // Starting again at 0 also catches matches that a replacement has just formed: two blanks to one
  // turns four blanks into one.
  while ((pos = text.find(search, repeat ? 0 : pos)) != std::string::npos) {
    text.replace(pos, search.size(), replacement);
    pos += replacement.size();
  }
}

std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlankOrControl(text[b])) ++b;
  while (e > b && IsBlankOrControl(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

std::string TrimRight(std::string_view text) {
  size_t e = text.size();
  while (e > 0 && text[e - 1] == ' ') --e;
  return std::string(text.substr(0, e));
}

std::string Cut(std::string_view text, size_t max) { return std::string(text.substr(0, max)); }

std::string HtmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // One pass over the input, so the & of an added reference is not escaped again.
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}
std::string VisibleControls(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      out += '^';
      // Flipping bit 6 gives the caret letter: 0x1B becomes 0x5B, '['.
      out += static_cast<char>(u ^ 0x40);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace zintra
