#include "storage/secret.h"

#include <string.h>

namespace zintra {

void WipeText(std::string& text) {
  // The whole buffer: a shorter text may have followed a longer one in it.
  explicit_bzero(text.data(), text.capacity());
  text.clear();
  text.shrink_to_fit();
}

Secret& Secret::operator=(const Secret& other) {
  if (this == &other) return *this;
  WipeText(text_);
  text_ = other.text_;
  return *this;
}

}  // namespace zintra
