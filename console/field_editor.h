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

// Edits the field at (x, y) of the current window, length 1..79 cells, shown
// in attr while edited. Returns its text without trailing blanks followed by
// the terminator. helpAllowed switches F1 on; the help window is drawn in
// kaufenAttr (COLORKAUFEN). Insert mode and the internal clipboard live in ed.
std::string EditField(Console& con, EditorState& ed, int x, int y, uint8_t attr, int length,
                      bool helpAllowed, uint8_t kaufenAttr);

}  // namespace zintra
