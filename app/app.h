// Run-wide state of MyZintra: the screens' session and the command line.
#pragma once
#include <string>
#include <vector>

#include "base/version.h"
#include "ui/session.h"

namespace zintra {


struct App : Session {
  using Session::Session;
  std::vector<std::string> args;  // command-line parameters, without the program name
};

}  // namespace zintra
