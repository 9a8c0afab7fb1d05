#include "quotes/shell_quote.h"

namespace zintra {

std::string ShellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\0') continue;
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  out += '\'';
  return out;
}

namespace {

enum class Quoting { None, Single, Double };

// Calls at(i, quoting) for every character that is not escaped by a
// backslash, with the quoting in force around it; stops when at returns
// false. True when the text ends outside every quote and escape.
template <typename Fn>
bool ScanShell(std::string_view text, Fn&& at) {
  Quoting q = Quoting::None;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (q != Quoting::Single && c == '\\') {
      if (++i == text.size()) return false;
      continue;
    }
    if (!at(i, q)) return false;
    if (q == Quoting::None && c == '\'') q = Quoting::Single;
    else if (q == Quoting::Single && c == '\'') q = Quoting::None;
    else if (q == Quoting::None && c == '"') q = Quoting::Double;
    else if (q == Quoting::Double && c == '"') q = Quoting::None;
  }
  return q == Quoting::None;
}

// Every redirection and here-document operator (<, >, >>, <>, >&, <&, >|,
// <<, <<-, <<<, with or without a descriptor in front) holds one of these:
// it would create or read files, or take the lines after it as its input.
bool IsRedirection(char c) { return c == '<' || c == '>'; }

}  // namespace

std::string CutShellComment(std::string_view text) {
  size_t end = text.size();
  ScanShell(text, [&](size_t i, Quoting q) {
    if (q != Quoting::None || text[i] != ';') return true;
    end = i;
    return false;
  });
  return std::string(text.substr(0, end));
}

bool IsPlainShellWords(std::string_view text) {
  bool plain = true;
  const bool closed = ScanShell(text, [&](size_t i, Quoting q) {
    const char c = text[i];
    const bool wordStart = i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t';
    if (q == Quoting::None &&
        (c == ';' || c == '|' || c == '&' || c == '(' || c == ')' || c == '\n' || IsRedirection(c) ||
         (c == '#' && wordStart)))
      plain = false;
    if (q != Quoting::Single && (c == '`' || (c == '$' && i + 1 < text.size() && text[i + 1] == '(')))
      plain = false;
    return plain;
  });
  return plain && closed;
}

}  // namespace zintra
