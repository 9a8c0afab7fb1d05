/*
 * Passes calls through to a headless back end, but remembers the cells of the last Draw and stores
 * a copy of them at each GetKey, which Text and Attr read later.
 */
#include "support/screens_at_keys.h"

namespace zintra::test {

ScreensAtKeys::ScreensAtKeys(int width, int height)
    : inner_(MakeHeadlessBackend(width, height)),
      shown_(static_cast<size_t>(width * height)) {}

void ScreensAtKeys::Draw(const std::vector<Cell>& cells, const CursorState& cursor) {
  shown_ = cells;
  inner_->Draw(cells, cursor);
}

bool ScreensAtKeys::GetKey(Key& key, int pollMs) {
  // Stored before the key is fetched, and also when the poll ends without one.
  screens_.push_back(shown_);
  return inner_->GetKey(key, pollMs);
}

std::string ScreensAtKeys::Text(size_t n, int x, int y, int length) const {
  std::string s;
  // At width 80, position (3, 2) is cell 80 + 2 = 82.
  for (int k = 0; k < length; ++k)
    s += static_cast<char>(screens_.at(n).at(static_cast<size_t>((y - 1) * Width() + x - 1 + k)).ch);
  return s;
}

uint8_t ScreensAtKeys::Attr(size_t n, int x, int y) const {
  return screens_.at(n).at(static_cast<size_t>((y - 1) * Width() + x - 1)).attr;
}

}  // namespace zintra::test
