#include "console/keys.h"

#include <cstring>

namespace zintra {

uint8_t AltLetterScan(char letter) {
  // PC scan codes follow the key rows: Q..P, A..L, Z..M.
  static constexpr struct {
    const char* letters;
    uint8_t first;
  } kRows[] = {{"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}};
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return 0;
  for (const auto& row : kRows)
    if (const char* p = std::strchr(row.letters, letter))
      return static_cast<uint8_t>(row.first + (p - row.letters));
  return 0;
}

}  // namespace zintra
