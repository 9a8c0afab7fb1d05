// The program directory: where MyZintra.Cfg, the log, the exports and the
// command files live. An installed copy (prefix/bin/ beside
// prefix/share/myzintra/) and a copy in a directory the user may not write
// get a per-user directory.
#pragma once
#include <string>

namespace zintra {

enum class ProgramDirSource {
  Environment,  // $MYZINTRA_DIR
  ProgramFile,  // the program file's: it holds MyZintra.Cfg, or is writable and no installed copy's bin/
  UserData,     // $XDG_DATA_HOME/myzintra/, by default ~/.local/share/myzintra/
};

struct ProgramDirChoice {
  std::string path;  // ends in "/"
  ProgramDirSource source;
};

// Which directory is the program directory; creates nothing.
ProgramDirChoice LocateProgramDir();
// The same for a program file in programFileDir.
ProgramDirChoice ChooseProgramDir(const std::string& programFileDir);
// The program directory, ending in "/"; the per-user one is created (mode
// 0700) on first use.
std::string ProgramDir();
// "$XDG_DATA_HOME/myzintra/" (an absolute XDG_DATA_HOME only), else
// "$HOME/.local/share/myzintra/"; "" when no home is known.
std::string UserDataDir();
// The directory of the running program file, ending in "/".
std::string ProgramFileDir();
// How the directory was chosen, for messages (CP850).
const char* ProgramDirReason(ProgramDirSource source);
// An installed copy's shared file (prefix/share/myzintra/name beside
// prefix/bin/), or "" when there is none.
std::string InstalledDataFile(const std::string& name);

}  // namespace zintra
