/*
 * Looks at the password setting first and at the settings file's mode only if there is one, then
 * sends one CP850 line to both screen and log.
 */
#include "app/password_warning.h"

#include <sys/stat.h>

#include "base/cp850.h"
#include "base/files.h"
#include "base/log.h"
#include "console/screen.h"
#include "portfolio/settings.h"

namespace zintra {

void WarnReadablePassword(const TConfig& cfg, Console& con) {
  // An empty password (a server account without one) is no secret.
  if (!cfg.PasswordGiven || cfg.MYPASSWORD.empty()) return;
  const std::string path = ProgramDir() + "MyZintra.Cfg";
  struct stat st;
  // One of the two read bits is enough: 0640 warns, 0600 does not. A failing stat stays silent.
  if (stat(path.c_str(), &st) != 0 || (st.st_mode & (S_IRGRP | S_IROTH)) == 0) return;
  const std::string line = "Warnung: \xAF" + Utf8ToCp850IfUtf8(path) +
                           "\xAE enth\x84lt MYPASSWORD und ist f\x81r andere lesbar "
                           "(chmod 600, oder das Kennwort in ~/.my.cnf)";
  con.PrintLine(line, 0x0E);
  WriteLog(line);
}

}  // namespace zintra
