// The standard boxes, built from the window primitives: status message,
// error box, confirmation and menu.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace zintra {

// The colours of the boxes by role: menus in text and hot key, messages,
// errors and confirmations in warning and warning emphasis.
struct BoxColors {
  uint8_t text = 0x5F;             // COLORKAUFEN
  uint8_t hotKey = 0x5E;           // COLORKAUFENHI
  uint8_t warning = 0x4F;          // COLORWARN
  uint8_t warningEmphasis = 0x4E;  // COLORWARNHI
};

// Centred 75x4 window in COLORWARN, the message centred on its row 2,
// PauseMessage, closed again.
void StatusMessage(Console& con, const BoxColors& colors, std::string_view message);
// The status message "Datei »" + file name + "« gespeichert".
void SavedMessage(Console& con, const BoxColors& colors, std::string_view fileName);

// One text of an error box.
struct BoxText {
  int x = 0;  // column in the window; 0 centres the text on its row
  int y = 1;
  std::string text;
  bool hi = false;    // COLORWARNHI instead of COLORWARN
  bool wrap = false;  // written at the cursor from (x, y), wrapping at the window's edge
};

struct ErrorBoxLayout {
  int width = 40;
  int height = 3;
  std::string title = "[Fehler]";
  std::vector<BoxText> texts;
  bool prompt = true;    // "Weiter mit beliebiger Taste" on the last row
  bool promptHi = true;  // the prompt in COLORWARNHI, else COLORWARN
  bool beep = true;
};

// Centred window in COLORWARN with the texts and, when asked, "Weiter mit
// beliebiger Taste" centred on its last row; ErrorBeep when asked; WaitKey;
// closed again.
void ErrorBox(Console& con, const BoxColors& colors, const ErrorBoxLayout& layout);

// Reads keys until one of accepted arrives (letters a..z upper-cased first,
// Esc is "\x1B"); extended keys are ignored. With discardTypeAhead the keys
// typed ahead are dropped after each key read.
uint8_t ReadChoice(Console& con, std::string_view accepted, bool discardTypeAhead = false);

// A question about one named thing; the texts carry the » « and the closing
// "[J/N]".
struct ConfirmLayout {
  int width = 40, height = 4;
  std::string title;
  int x = 2, y = 2;    // where the question starts in the window
  std::string before;  // in COLORWARN
  std::string name;    // in COLORWARNHI
  std::string after;   // in COLORWARN
};

// Centred window in COLORWARN with the question. Reads keys until J, N or
// Esc, closes the window; true exactly for J.
bool Confirm(Console& con, const BoxColors& colors, const ConfirmLayout& layout);

// The hot letter of a WriteHot text (the character before its first "^"),
// upper-cased; 0 when it has none.
uint8_t HotLetter(std::string_view entry);

// Centred window width x height in COLORKAUFEN titled title, text colour
// COLORKAUFEN; the entries with WriteHot at column 2 from row 1 on
// (highlight COLORKAUFENHI), then "E^s^c^ - zurück". Reads keys until an
// entry's hot letter or Esc and returns it (Esc as 27). The window stays
// open: some callers close it only after the chosen action.
uint8_t Menu(Console& con, const BoxColors& colors, int width, int height, std::string_view title,
             const std::vector<std::string>& entries);

}  // namespace zintra
