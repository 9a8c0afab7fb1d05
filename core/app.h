// Run-wide state of MyZintra, passed explicitly to every operation.
#pragma once
#include <string>
#include <vector>

#include "console/screen.h"
#include "core/config.h"
#include "portfolio/database.h"
#include "portfolio/model.h"

namespace zintra {

// "End the program with exit code N": thrown deep inside, turned into the
// process exit code by main.
struct ExitProgram {
  int code;
};

constexpr const char* kBanner = "MyZintra v1.21 (19.12.2002)";

// Field editor state that lives for the whole run.
struct EditorState {
  bool insertMode = true;
  std::string clipboard;  // internal clipboard, at most 80 characters
  bool FormLeave = false;
  bool FormSave = false;
};

struct App {
  explicit App(Console& console) : con(console) {}
  TConfig cfg;
  Portfolio pf;
  Database db;
  Console& con;
  EditorState ed;
  std::vector<std::string> args;  // command-line parameters, without the program name
};

}  // namespace zintra
