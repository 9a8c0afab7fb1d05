/*
 * Asks terminfo whether the type named by TERM exists and can address the cursor, and words the
 * refusal for the user.
 */
#include "console/terminal_check.h"

#include <cstdlib>

#include <curses.h>
#include <term.h>

namespace zintra {

std::string UnusableTerminalReason(int outputFd) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    return "MyZintra: TERM ist nicht gesetzt, der Bildschirm kann nicht gezeigt werden";
  int error = 0;
  TERMINAL* before = cur_term;
  // Given an error pointer, setupterm returns ERR instead of printing a message and ending the
  // program.
  if (setupterm(term, outputFd, &error) != OK)
    return std::string("MyZintra: unbekannter Terminaltyp \"") + term + "\" (TERM)";
  const char* cup = tigetstr("cup");
  // tigetstr returns -1 for a name that is no string capability and null for one the type lacks.
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0';
  // Puts the caller's terminal back and frees the one loaded here.
  del_curterm(set_curterm(before));
  if (!addressable)
    return std::string("MyZintra: Terminaltyp \"") + term + "\" kann den Bildschirm nicht zeigen (TERM)";
  return "";
}

}  // namespace zintra
