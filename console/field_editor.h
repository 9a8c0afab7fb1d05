// The editor of one single-line input field that is already shown on the
// screen. The field's text lives only in its cells; the editor reads it back.
#pragma once
#include <cstdint>
#include <string>

#include "console/editor_state.h"
#include "console/screen.h"

namespace zintra {

// The character EditField appends to tell which key ended the editing.
namespace field_end {
constexpr char kNext = 9;       // Tab, Down
constexpr char kEnter = 13;
constexpr char kPrevious = 15;  // Shift-Tab, Up
constexpr char kEsc = 27;       // sets FormLeave
constexpr char kSave = 0;       // Alt-S, Ctrl-Enter: sets FormLeave and FormSave
}  // namespace field_end

// Where a field stands and how it is edited.
struct FieldLayout {
  int x = 1, y = 1;          // in the current window
  int length = 1;            // 1..79 cells
  uint8_t attr = 0;          // while edited
  bool helpAllowed = false;  // F1 opens the help window
  uint8_t helpAttr = 0;      // the help window's colour (COLORKAUFEN)
};

// Edits the field. Returns its text without trailing blanks followed by the
// terminator. Insert mode and the internal clipboard live in ed.
std::string EditField(Console& con, EditorState& ed, const FieldLayout& field);

}  // namespace zintra
