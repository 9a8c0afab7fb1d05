/*
 * Converts between UTF-8 bytes and single code points without keeping state, so a caller walks a
 * text by adding length to i after each kChar.
 */
#include "base/utf8.h"

#include <cstdint>

namespace zintra {

Utf8Step DecodeUtf8(std::string_view text, size_t i, char32_t& cp, size_t& length) {
  // i must lie below text.size(); cp and length are written only when kChar is returned.
  const auto lead = static_cast<uint8_t>(text[i]);
  if (lead < 0x80) {
    cp = lead;
    length = 1;
    return Utf8Step::kChar;
  }
  size_t n;
  char32_t value;
  if ((lead & 0xE0) == 0xC0) {
    n = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4;
    value = lead & 0x07;
  } else {
    return Utf8Step::kInvalid;
  }
  for (size_t k = 1; k < n; ++k) {
    // Checked byte by byte, so E2 82 at the end is incomplete, but E2 41 is already invalid.
    if (i + k >= text.size()) return Utf8Step::kIncomplete;
    const auto c = static_cast<uint8_t>(text[i + k]);
    if ((c & 0xC0) != 0x80) return Utf8Step::kInvalid;
    // Each step appends six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (c & 0x3F);
  }
  // Overlong forms: C0 80 yields 0, which fits one byte.
  if ((n == 2 && value < 0x80) || (n == 3 && value < 0x800) || (n == 4 && value < 0x10000))
    return Utf8Step::kInvalid;
  cp = value;
  length = n;
  return Utf8Step::kChar;
}

// The shortest form is chosen by range: 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace zintra
