// Reading the settings file.
#pragma once
#include "portfolio/settings.h"

namespace zintra {

class Console;

// Resets every field but NoWget, reads ProgramDir() + "MyZintra.Cfg".
// Messages go to standard output; ends the program (ExitProgram 2000/2001)
// when the file is missing or a file it names does not exist.
void ReadConfigFile(TConfig& cfg, Console& con);

}  // namespace zintra
