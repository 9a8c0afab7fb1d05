// The options handled before the settings are read or the server is
// reached: --version, the usage text, and any unknown option starting with
// "-", so that a typo never runs a session.
#pragma once
#include <string>
#include <vector>

namespace zintra {

class Console;

// Looks at the parameters up to the first export option (/EL, /ES), which
// the command line after the start handles. --version prints the version
// (ExitProgram 0); --help, -h, /? and /H... print the usage text, an unknown
// "-" option a line naming it and the usage text (ExitProgram 4000).
// --quelle NAME KEY runs the self-test of one quote source (ExitProgram 0 or 1).
void HandleEarlyOptions(const std::vector<std::string>& args, Console& con);

// "Programmverzeichnis: " + the directory and how it was chosen (CP850).
std::string ProgramDirLine();

}  // namespace zintra
