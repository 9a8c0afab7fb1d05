/*
 * Moves a cursor through a page by lines or tags and picks out text. When a skip fails, the cursor
 * stays where the last successful step left it, not where it started.
 */
#include "quotes/page_scan.h"

namespace zintra {

namespace {

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

bool SkipLines(std::string_view text, size_t& cursor, int n) {
  text = UpToNul(text);
  for (int k = 0; k < n; ++k) {
    size_t lf = text.find('\n', cursor);
    if (lf == std::string_view::npos) return false;
    cursor = lf + 1;
  }
  return true;
}

bool SkipTags(std::string_view text, size_t& cursor, int n) {
  text = UpToNul(text);
  size_t gt = text.find('>', cursor);
  if (gt == std::string_view::npos) return false;
  // On the ">", not past it, so the loop's first round finds it again: in "<a><b>x", n = 2 ends at
  // x.
  cursor = gt;
  for (int k = 0; k < n; ++k) {
    gt = text.find('>', cursor);
    if (gt == std::string_view::npos) return false;
    cursor = gt + 1;
  }
  return true;
}

std::string TagText(std::string_view text, size_t& cursor) {
  text = UpToNul(text);
  std::string out;
  while (cursor < text.size() && text[cursor] != '<' && text[cursor] != '&' && out.size() < 255)
    out += text[cursor++];
  return out;
}

}  // namespace zintra
