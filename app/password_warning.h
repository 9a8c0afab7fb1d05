// A password in a settings file that others may read deserves a warning.
#pragma once

namespace zintra {

struct TConfig;
class Console;

// When the settings hold a non-empty MYPASSWORD and ProgramDir() + "MyZintra.Cfg" is
// readable by group or others: one line on standard output and in the log,
// without the password.
void WarnReadablePassword(const TConfig& cfg, Console& con);

}  // namespace zintra
