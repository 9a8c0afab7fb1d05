// A password in memory: its bytes are overwritten before the memory is given
// back, so that no freed copy of it stays behind in the process.
#pragma once
#include <string>

namespace zintra {

// Overwrites the text's bytes and empties it.
void WipeText(std::string& text);

class Secret {
 public:
  Secret() = default;
  Secret(const std::string& text) : text_(text) {}  // NOLINT: implicit, as a text is given
  Secret(const Secret& other) : text_(other.text_) {}
  Secret& operator=(const Secret& other);
  ~Secret() { WipeText(text_); }

  const char* c_str() const { return text_.c_str(); }
  bool empty() const { return text_.empty(); }

 private:
  std::string text_;
};

}  // namespace zintra
