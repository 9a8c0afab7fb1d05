// A password in a settings file that others may read is warned about, once,
// without the password.
#include "app/password_warning.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/app.h"
#include "portfolio/settings.h"
#include "support/headless_console.h"
#include "support/test_env.h"
#include "app/config.h"

namespace zintra {
namespace {

TEST(PasswordWarning, OnlyForAPasswordThatOthersMayRead) {
  const struct {
    const char* settings;
    // Read permission for the group (0640) or for the rest (0604) is enough for a warning; 0600
    // and 0400 leave the owner alone.
    mode_t mode;
    bool warned;
  } cases[] = {
      {"MYPASSWORDgeheim\n", 0644, true},  {"MYPASSWORD geheim\n", 0640, true},
      {"MYPASSWORDgeheim\n", 0604, true}, {"MYPASSWORDgeheim\n", 0600, false},
      {"MYPASSWORD\n", 0644, false},  // an empty password is no secret
      {"MYPASSWORDgeheim\n", 0400, false}, {"MYUSER otto\n", 0644, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + std::to_string(c.mode));
    // A new directory per case, since the check that no log exists would otherwise meet the log of
    // an earlier case.
    test::TempProgramDir dir;
    dir.Write("MyZintra.Cfg", c.settings);
    // The mode is set after writing: the umask could have narrowed it at creation, and a file with
    // mode 0400 could not be written.
    ASSERT_EQ(chmod((dir.path() + "MyZintra.Cfg").c_str(), c.mode), 0);
    test::HeadlessConsole hc;
    TConfig cfg;
    // The settings must be read first, because the warning depends on whether they hold a
    // password.
    ReadConfigFile(cfg, hc.con);
    WarnReadablePassword(cfg, hc.con);
    const auto printed = hc.backend.Printed();
    if (!c.warned) {
      EXPECT_TRUE(printed.empty());
      EXPECT_FALSE(dir.Exists("MyZintra.Log"));
      continue;
    }
    ASSERT_EQ(printed.size(), 1u);
    // Console text is in cp850, where \x84 is ä and \x81 is ü; the log below has the same ü in
    // UTF-8 as \xC3\xBC.
    EXPECT_EQ(printed[0], "Warnung: \xAF" + dir.path() +
                              "MyZintra.Cfg\xAE enth\x84lt MYPASSWORD und ist f\x81r andere lesbar "
                              "(chmod 600, oder das Kennwort in ~/.my.cnf)");
    const std::string log = dir.Read("MyZintra.Log");
    EXPECT_NE(log.find("MYPASSWORD und ist f\xC3\xBCr andere lesbar"), std::string::npos) << log;
    // The log may be passed around, so the password itself must not be in it.
    EXPECT_EQ(log.find("geheim"), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace zintra
