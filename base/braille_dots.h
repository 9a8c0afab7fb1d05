// The dots of a braille cell as Unicode numbers them: a cell is two dot
// columns by four dot rows; column 0 holds dots 1, 2, 3, 7 from the top,
// column 1 dots 4, 5, 6, 8; dot n is bit n - 1 of the pattern.
#pragma once
#include <cstdint>

namespace zintra {

inline constexpr uint8_t kBrailleDotBits[2][4] = {{0x01, 0x02, 0x04, 0x40},
                                                   {0x08, 0x10, 0x20, 0x80}};

inline uint8_t BrailleDot(int column, int row) { return kBrailleDotBits[column & 1][row & 3]; }

}  // namespace zintra
