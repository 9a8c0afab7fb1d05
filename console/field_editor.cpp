/*
 * Edits one input field in place, with the screen cells as the only store of its text. Run loops
 * over reading a key and passing it to Act, which moves the cursor, rewrites cells or names the
 * terminator that ends the loop. The editing methods read the cells they need, build the new text
 * and write it back through WriteFrom, which keeps it inside the field. Insert mode, the internal
 * clipboard and the leave and save flags sit in the caller's EditorState, so they outlast the
 * single field.
 */
#include "console/field_editor.h"

#include <algorithm>

#include "base/text.h"

namespace zintra {
namespace {

constexpr size_t kInternalClipboardMax = 80;

// Cursor shapes in percent of the cell height.
constexpr int kInsertFirst = 80, kInsertLast = 90;
constexpr int kOverwriteFirst = 15, kOverwriteLast = 70;

constexpr const char* kHelpLines[] = {
    "Ctrl-\x1A:        Wort rechtst",
    "Ctrl-\x1B:        Wort links",
    "Ctrl-T:        Wort rechts l\x94schen",
    "\x18, Shift TAB:  letztes Feld",
    ("\x19, TAB, Enter: N\x84" "chstes Feld"),  // one line: the split only ends the escape
    "Pos1:          Erste Spalte",
    "Ende:          Letze Spalte",
    "Alt-S,Ctrl-Ret:Sichern und Ende",
    "Esc:           Bennden ohne sichern",
    "Alt-Y:         Feld l\x94schen",
    "Alt-C:         Kopieren (Clipboard)",
    "Alt-P:         Einf\x81gen (Clipboard)",
    "Einfg:         Einf\x81gen an/aus",
    "Alt-BackSpace: Undo",
};

class FieldEditor {
 public:
  FieldEditor(Console& con, EditorState& ed, const FieldLayout& field)
      : con_(con), ed_(ed), x_(field.x), y_(field.y), attr_(field.attr), len_(std::max(field.length, 1)),
        help_(field.helpAllowed), kaufenAttr_(field.helpAttr) {}

  std::string Run();

 private:
  bool IsBlank(int i) const { return Cell(i) == ' '; }
  char Cell(int i) const { return con_.ReadScreen(x_ + i, y_, 1)[0]; }
  std::string Text() const { return con_.ReadScreen(x_, y_, len_); }
  // Writes text from cell i on, cut at the field's end.
  void WriteFrom(int i, std::string_view text) {
    // Keeps a longer text from running into the cells after the field: in a field of 10, at most 2
    // characters are written from cell 8 on.
    std::string_view shown = text.substr(0, static_cast<size_t>(std::max(0, len_ - i)));
    con_.WriteAt(x_ + i, y_, shown, attr_);
    // Marks just the cells written; Run takes the marking off the whole field at the end.
    con_.SetSelected(x_ + i, y_, static_cast<int>(shown.size()), true);
  }
  // The whole field: text cut or filled up with blanks.
  void ShowText(std::string text) {
    text.resize(static_cast<size_t>(len_), ' ');
    WriteFrom(0, text);
  }
  // p_ may be len_, one past the field; the cursor then stays on the last cell.
  void PlaceCursor() { con_.GotoXY(x_ + std::min(p_, len_ - 1), y_); }

  // Acts on one key; true when it ends the editing with terminator.
  bool Act(Key key, char& terminator);
  void TypeCharacter(uint8_t c);
  void Backspace();
  void DeleteWordRight();
  void Delete();
  void PasteSystemClipboard();
  void PasteInternalClipboard();
  void WordLeft();
  void WordRight();
  void ShowHelp();

  Console& con_;
  EditorState& ed_;
  const int x_, y_;
  const uint8_t attr_;
  const int len_;
  const bool help_;
  const uint8_t kaufenAttr_;
  int p_ = 0;  // 0..len_; len_ when the last cell has just been typed into
  // Keys read so far, counting the current one; TypeCharacter uses it to recognise the first.
  int strokes_ = 0;
  // The field's text on entry, which Alt-BackSpace brings back.
  std::string start_;
};

std::string FieldEditor::Run() {
  // Cleared for each field, so after the call the flags tell only how this one was left.
  ed_.FormLeave = false;
  ed_.FormSave = false;
  start_ = Text();
  // Writing the text back unchanged gives the field its editing colour and marks it as selected.
  WriteFrom(0, start_);
  char terminator = 0;
  for (;;) {
    con_.SetTextColor(attr_);
    PlaceCursor();
    if (ed_.insertMode)
      con_.SetCursorShape(kInsertFirst, kInsertLast);
    else
      con_.SetCursorShape(kOverwriteFirst, kOverwriteLast);
    Key key = con_.ReadKey();
    con_.HideCursor();
    // Counted before Act, so the first key sees 1. Cursor keys count too: after one of them,
    // typing changes the old text instead of replacing it.
    ++strokes_;
    if (Act(key, terminator)) break;
  }
  con_.SetSelected(x_, y_, len_, false);
  // The terminator is always appended, even when it is 0 for saving: "abc" then comes back with
  // length 4. Callers must go by the string's size, not by a C string's end.
  return TrimRight(Text()) + terminator;
}

bool FieldEditor::Act(Key key, char& terminator) {
  if (!key.extended()) {
    uint8_t c = key.ch;
    if (c >= 32) {
      // With the cursor past the last cell the field takes no more characters; the key is
      // swallowed and the editing goes on.
      if (p_ >= len_) return false;
      if (key.isCursorBlockCombo())
        con_.PutClipboard(Trim(Text()));
      else
        TypeCharacter(c);
      return false;
    }
    switch (c) {
      case keys::kCtrlT: DeleteWordRight(); return false;
      case keys::kBackspace: Backspace(); return false;
      case keys::kTab: terminator = field_end::kNext; return true;
      case keys::kCtrlEnter:
        ed_.FormSave = ed_.FormLeave = true;
        terminator = field_end::kSave;
        return true;
      case keys::kEnter: terminator = field_end::kEnter; return true;
      case keys::kEsc:
        ed_.FormLeave = true;
        terminator = field_end::kEsc;
        return true;
      default: return false;
    }
  }
  switch (key.scan) {
    // At p_ == len_ the cursor already shows on the last cell, so Left has to go down by two to
    // move visibly: from 10 to 8 in a field of 10.
    case keys::kLeft:
      // In a one-cell field the cursor is already on the first cell.
      if (p_ == len_) --p_;
      if (p_ > 0) --p_;
      break;
    case keys::kRight:
      if (p_ < len_ - 1) ++p_;
      break;
    case keys::kHome: p_ = 0; break;
    // Puts the cursor behind the last non-blank: "abcd" in a field of 10 gives 4, a full field
    // gives len_.
    case keys::kEnd: {
      std::string text = Text();
      int blanks = len_ - static_cast<int>(TrimRight(text).size());
      p_ = len_ - blanks;
      break;
    }
    case keys::kIns:
      if ((key.mods & Key::kModShift) || con_.ShiftPressed())
        PasteSystemClipboard();
      else
        ed_.insertMode = !ed_.insertMode;
      break;
    case keys::kDel: Delete(); break;
    case keys::kAltY:
      ShowText("");
      p_ = 0;
      break;
    case keys::kAltS:
      ed_.FormSave = ed_.FormLeave = true;
      terminator = field_end::kSave;
      return true;
    case keys::kAltC: ed_.clipboard = TrimRight(Text()).substr(0, kInternalClipboardMax); break;
    case keys::kAltP: PasteInternalClipboard(); break;
    case keys::kAltBackspace: ShowText(start_); break;
    case keys::kDown: terminator = field_end::kNext; return true;
    case keys::kUp:
    case keys::kShiftTab: terminator = field_end::kPrevious; return true;
    case keys::kCtrlLeft: WordLeft(); break;
    case keys::kCtrlRight: WordRight(); break;
    case keys::kF1:
      if (help_) ShowHelp();
      break;
    default: break;
  }
  return false;
}

// Typing as the very first key replaces the old text; p_ is still 0 then. In insert mode the rest
// moves right and the last cell drops out: X typed at 1 in a full "abcde" gives "aXbcd".
void FieldEditor::TypeCharacter(uint8_t c) {
  if (strokes_ == 1) ShowText("");
  if (ed_.insertMode) {
    std::string rest = con_.ReadScreen(x_ + p_, y_, std::max(0, len_ - 1 - p_));
    WriteFrom(p_, std::string(1, static_cast<char>(c)) + rest);
  } else {
    WriteFrom(p_, std::string(1, static_cast<char>(c)));
  }
  ++p_;
}

void FieldEditor::Backspace() {
  if (p_ == 0) return;
  // Past the end, the character just typed into the last cell is blanked where it stands, with
  // nothing to pull left. If that cell is blank already, only the cursor moves.
  if (p_ == len_) {
    if (IsBlank(len_ - 1)) {
      p_ = std::max(0, len_ - 2);  // a one-cell field has no cell before its last
    } else {
      WriteFrom(len_ - 1, " ");
      p_ = len_ - 1;
    }
    return;
  }
  // Moves the cells from the cursor on one to the left and blanks the last one: at 2 in "abc" the
  // result is "ac".
  std::string rest = con_.ReadScreen(x_ + p_, y_, len_ - p_);
  WriteFrom(p_ - 1, rest + " ");
  --p_;
}

// Removes blanks, then one word, then the blanks after it, all from the cursor on: at 3 in "ab cd
// ef" this leaves "ab ef". At the field's end nothing is removed.
void FieldEditor::DeleteWordRight() {
  std::string text = Text();
  int i = p_;
  while (i < len_ && text[i] == ' ') ++i;
  while (i < len_ && text[i] != ' ') ++i;
  while (i < len_ && text[i] == ' ') ++i;
  ShowText(text.substr(0, static_cast<size_t>(std::min(p_, len_))) + text.substr(static_cast<size_t>(i)));
}

void FieldEditor::Delete() {
  // Past the end, Delete acts on the last cell; rest is then empty and just one blank is written.
  if (p_ == len_) p_ = len_ - 1;
  std::string rest = con_.ReadScreen(x_ + p_ + 1, y_, len_ - p_ - 1);
  WriteFrom(p_, rest + " ");
}

// Overwrites cell by cell, whatever the insert mode, and skips control characters such as line
// breaks. A paste that fills the field leaves the cursor on the last cell, not past it.
void FieldEditor::PasteSystemClipboard() {
  for (char c : con_.GetClipboard()) {
    if (p_ >= len_) break;
    if (static_cast<uint8_t>(c) < 32) continue;
    WriteFrom(p_, std::string(1, c));
    ++p_;
  }
  if (p_ >= len_) p_ = len_ - 1;
}

// With "XY" pasted at 1 into "abcd", insert mode gives "aXYbcd" and overwrite mode "aXYd".
// ShowText cuts what exceeds the field; the cursor stays where it was.
void FieldEditor::PasteInternalClipboard() {
  std::string text = TrimRight(Text());
  const std::string& clip = ed_.clipboard;
  size_t p = static_cast<size_t>(p_);
  std::string result = text.substr(0, p) + clip;
  if (ed_.insertMode) {
    if (p < text.size()) result += text.substr(p);
  } else if (p + clip.size() < text.size()) {
    result += text.substr(p + clip.size());
  }
  ShowText(result);
}

void FieldEditor::WordLeft() {
  while (p_ > 0 && IsBlank(p_ - 1)) --p_;
  while (p_ > 0 && !IsBlank(p_ - 1)) --p_;
}

// Goes to the start of the next word, from 0 to 3 in "ab cd", or to the last cell when only blanks
// follow. The bounds on i keep IsBlank from reading beyond the field.
void FieldEditor::WordRight() {
  if (p_ >= len_) return;
  int i = p_;
  while (!IsBlank(i) && i < len_ - 2) ++i;
  while (IsBlank(i) && i < len_ - 1) ++i;
  p_ = i;
}

void FieldEditor::ShowHelp() {
  // The window must be closed before Run goes on, since the field's coordinates refer to the
  // window it was opened in.
  con_.OpenWindow(16, 4, 64, 21, kaufenAttr_, "[Help]");
  int row = 2;
  for (const char* line : kHelpLines) con_.WriteAt(2, row++, line, kaufenAttr_);
  con_.WaitKey();
  con_.CloseWindow();
}

}  // namespace

std::string EditField(Console& con, EditorState& ed, const FieldLayout& field) {
  return FieldEditor(con, ed, field).Run();
}

}  // namespace zintra
