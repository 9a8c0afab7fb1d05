// Turns the bytes a terminal sends into keys of the PC convention: UTF-8
// characters become their CP850 bytes, escape sequences extended keys.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keys.h"

namespace zintra {

// How long the rest of an escape sequence may take to arrive before a lone
// Esc counts as the Esc key.
constexpr int kEscDelayMs = 25;

class KeyDecoder {
 public:
  // A sequence of this terminal (its terminfo key strings); it is tried
  // before the xterm forms the decoder knows by itself.
  void AddSequence(std::string sequence, Key key);

  void Feed(std::string_view bytes);
  // The next complete key; false when none is complete. With flush set,
  // bytes that could still grow into a longer sequence are taken as they
  // stand: a lone Esc is the Esc key, a cut-off escape sequence is dropped.
  // A bracketed paste (ESC [200~ text ESC [201~) is PastedShiftIns(), its
  // text then in TakePaste(); it never ends by time, only by its end mark.
  bool Next(Key& key, bool flush);
  // Bytes wait for the rest of an escape sequence (not those of a paste).
  bool HasBytes() const { return !inPaste_ && !buffer_.empty(); }
  void Clear() {
    buffer_.clear();
    paste_.clear();
    inPaste_ = false;
  }
  // The text of the last paste, as the terminal sent it (UTF-8 as a rule).
  std::string TakePaste() { return std::move(pasted_); }

 private:
  enum class Step { kKey, kSkip, kIncomplete };
  Step Decode(Key& key, size_t& used, bool flush) const;
  Step DecodeEscape(Key& key, size_t& used, bool flush) const;
  Step DecodeCsi(Key& key, size_t& used, bool flush) const;
  Step DecodeSs3(Key& key, size_t& used, bool flush) const;
  Step DecodeUtf8(Key& key, size_t& used, bool flush) const;

  // Moves the bytes of a paste from the buffer; true when its end mark came.
  bool CollectPaste();

  std::string buffer_;
  std::vector<std::pair<std::string, Key>> sequences_;
  bool inPaste_ = false;
  std::string paste_;   // the paste being read
  std::string pasted_;  // the last one read
};

}  // namespace zintra
