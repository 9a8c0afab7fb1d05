// Whether the terminal named by TERM can show the screen at all.
#pragma once
#include <stdexcept>
#include <string>

namespace zintra {

// Thrown for a terminal that cannot show the screen: TERM unset, a type
// terminfo does not know, or one without cursor addressing ("dumb").
struct UnusableTerminal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The one line that says why the terminal on outputFd cannot be used; "" when it can.
std::string UnusableTerminalReason(int outputFd);

}  // namespace zintra
