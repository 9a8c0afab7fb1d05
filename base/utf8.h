// The one UTF-8 decoder: keyboard input, files that may be UTF-8, names.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zintra {

enum class Utf8Step {
  kChar,        // a whole character: cp and length are set
  kIncomplete,  // a valid start that the text ends before its last byte
  kInvalid,     // no UTF-8 (overlong forms and stray continuation bytes included)
};

// Decodes the sequence at text[i].
Utf8Step DecodeUtf8(std::string_view text, size_t i, char32_t& cp, size_t& length);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace zintra
