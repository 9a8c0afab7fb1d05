/*
 * Draws the modal boxes on the console's window primitives and turns the keys read into an answer.
 * Each box opens a centred window, writes its texts and waits; all but Menu close the window
 * themselves. Confirm and Menu share ReadChoice, which loops until an accepted key arrives, so
 * neither returns without a valid answer.
 */
#include "console/boxes.h"

#include "base/cp850.h"

namespace zintra {
namespace {

constexpr const char* kAnyKey = "Weiter mit beliebiger Taste";
// The literal is split after \x81 because a hex escape takes in every hex digit that follows, and
// the c would count as one.
constexpr const char* kMenuEscEntry = "E^s^c^ - zur\x81" "ck";

}  // namespace

void StatusMessage(Console& con, const BoxColors& colors, std::string_view message) {
  con.OpenCenteredWindow(75, 4, 0, colors.warning, "");
  con.WriteCentered(2, message, colors.warning);
  con.PauseMessage();
  con.CloseWindow();
}

void SavedMessage(Console& con, const BoxColors& colors, std::string_view fileName) {
  StatusMessage(con, colors, "Datei \xAF" + std::string(fileName) + "\xAE gespeichert");
}

void ErrorBox(Console& con, const BoxColors& colors, const ErrorBoxLayout& layout) {
  con.OpenCenteredWindow(layout.width, layout.height, 0, colors.warning, layout.title);
  for (const BoxText& t : layout.texts) {
    uint8_t attr = t.hi ? colors.warningEmphasis : colors.warning;
    // A wrapping text goes through Write, which takes the current text colour instead of an
    // attribute, so the colour is set first and put back to warning afterwards.
    if (t.wrap) {
      con.GotoXY(t.x, t.y);
      con.SetTextColor(attr);
      con.Write(t.text);
      con.SetTextColor(colors.warning);
    } else if (t.x == 0) {
      con.WriteCentered(t.y, t.text, attr);
    } else {
      con.WriteAt(t.x, t.y, t.text, attr);
    }
  }
  // The prompt overlays row height - 1, row 2 at the default height of 3, so the texts have to
  // leave that row free.
  if (layout.prompt)
    con.WriteCentered(layout.height - 1, kAnyKey, layout.promptHi ? colors.warningEmphasis : colors.warning);
  if (layout.beep) con.ErrorBeep();
  con.WaitKey();
  con.CloseWindow();
}

uint8_t ReadChoice(Console& con, std::string_view accepted, bool discardTypeAhead) {
  for (;;) {
    Key key = con.ReadKey();
    // Dropped before the key is judged, so after a quick "xj" the j is lost along with the
    // rejected x and has to be typed again.
    if (discardTypeAhead) con.DiscardTypeAhead();
    if (key.extended()) continue;
    // Only the key is upper-cased, not accepted: a lower-case letter in accepted could never
    // match.
    auto c = static_cast<uint8_t>(AsciiUpper(static_cast<char>(key.ch)));
    if (accepted.find(static_cast<char>(c)) != std::string_view::npos) return c;
  }
}

bool Confirm(Console& con, const BoxColors& colors, const ConfirmLayout& layout) {
  con.OpenCenteredWindow(layout.width, layout.height, 0, colors.warning, layout.title);
  int x = layout.x;
  con.WriteAt(x, layout.y, layout.before, colors.warning);
  // The texts are CP850, one byte per cell, so the byte count is also the column offset: a before
  // of 7 bytes at x = 2 puts the name at column 9.
  x += static_cast<int>(layout.before.size());
  con.WriteAt(x, layout.y, layout.name, colors.warningEmphasis);
  x += static_cast<int>(layout.name.size());
  con.WriteAt(x, layout.y, layout.after, colors.warning);
  uint8_t answer = ReadChoice(con, "JN\x1B", true);
  con.CloseWindow();
  return answer == 'J';
}

uint8_t HotLetter(std::string_view entry) {
  size_t at = entry.find('^');
  // A "^" in front has no letter before it. "N^eu" gives N, the character at index 0.
  if (at == 0 || at == std::string_view::npos) return 0;
  return static_cast<uint8_t>(AsciiUpper(entry[at - 1]));
}

uint8_t Menu(Console& con, const BoxColors& colors, int width, int height, std::string_view title,
             const std::vector<std::string>& entries) {
  con.OpenCenteredWindow(width, height, 0, colors.text, title);
  con.SetTextColor(colors.text);
  std::string accepted = "\x1B";
  int row = 1;
  for (const std::string& entry : entries) {
    con.WriteHot(2, row++, entry, colors.hotKey);
    if (uint8_t hot = HotLetter(entry)) accepted += static_cast<char>(hot);
  }
  // Written outside the loop, so its E does not become a hot letter; Esc is accepted from the
  // start.
  con.WriteHot(2, row, kMenuEscEntry, colors.hotKey);
  return ReadChoice(con, accepted);
}

}  // namespace zintra
