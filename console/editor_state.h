// State of the field editor that lives for the whole run.
#pragma once
#include <string>

namespace zintra {

struct EditorState {
  bool insertMode = true;
  std::string clipboard;  // internal clipboard, at most 80 characters
  bool FormLeave = false;
  bool FormSave = false;
};

}  // namespace zintra
