// Which directory is the program directory.
#include "base/program_dir.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/scoped_env.h"

namespace zintra {
namespace {


TEST(ProgramDir, MyZintraDirWinsAndEndsInASlash) {
  ScopedEnv dir("MYZINTRA_DIR", "/srv/zintra");
  const ProgramDirChoice choice = LocateProgramDir();
  EXPECT_EQ(choice.path, "/srv/zintra/");
  EXPECT_EQ(choice.source, ProgramDirSource::Environment);
  EXPECT_EQ(ProgramDir(), "/srv/zintra/");
}

// With the variable unset, the choice falls to the directory of the running program file, provided
// it can be written to.
TEST(ProgramDir, WithoutItAWritableProgramDirectoryServes) {
  ScopedEnv dir("MYZINTRA_DIR", nullptr);
  const ProgramDirChoice choice = LocateProgramDir();
  // The test program's own build directory is writable.
  EXPECT_EQ(choice.path, ProgramFileDir());
  EXPECT_EQ(choice.source, ProgramDirSource::ProgramFile);
}

// XDG_DATA_HOME counts only as an absolute path; relative, empty or unset, it gives way to
// .local/share under HOME. A slash at the end of either value must not be doubled.
TEST(ProgramDir, PerUserDirectoryFollowsTheXdgRules) {
  const struct {
    const char* xdg;
    const char* home;
    std::string expected;
  } cases[] = {
      {"/data/u", "/home/u", "/data/u/myzintra/"},
      {"/data/u/", "/home/u", "/data/u/myzintra/"},
      {"relativ", "/home/u", "/home/u/.local/share/myzintra/"},  // ignored, as the rules say
      {"", "/home/u", "/home/u/.local/share/myzintra/"},
      {nullptr, "/home/u/", "/home/u/.local/share/myzintra/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    // Both variables are set anew for each case and put back at the end of the pass, so no case
    // sees the values of the one before.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataDir(), c.expected);
  }
}

// A folder with the layouts a program file can find itself in.
class ProgramFileLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zlayout-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so tmpl holds the real path
    // afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl + "/";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // Returns the path as given, so callers pass the closing slash that the expected results carry.
  std::string Dir(const std::string& path) const {
    std::filesystem::create_directories(root + path);
    return root + path;
  }
  // The directory must have been made with Dir first: a stream does not create it, and the failure
  // would go unnoticed here.
  void File(const std::string& path) const { std::ofstream(root + path) << "MYDB x\n"; }

  std::string root;
  // A value from the caller's environment would win over every layout, so it is removed for the
  // whole test.
  ScopedEnv noDir{"MYZINTRA_DIR", nullptr};
  ScopedEnv xdg{"XDG_DATA_HOME", "/data/u"};
};

// A bin directory counts as installed when share/myzintra/ stands beside it. Its files then go to
// the user directory, except when MyZintra.Cfg already lies in that bin; the build directory and a
// bin without the share directory serve themselves.
TEST_F(ProgramFileLayout, AnInstalledCopyKeepsItsFilesInTheUserDirectoryUnlessItsBinHoldsTheSettings) {
  Dir("local/share/myzintra/");
  const std::string installed = Dir("local/bin/");
  Dir("settings/share/myzintra/");
  const std::string withSettings = Dir("settings/bin/");
  File("settings/bin/MyZintra.Cfg");
  const std::string build = Dir("build/");
  const std::string binAlone = Dir("alone/bin/");  // no share/myzintra/ beside it
  const struct {
    std::string programFileDir;
    std::string expected;
    ProgramDirSource source;
  } cases[] = {
      {installed, "/data/u/myzintra/", ProgramDirSource::UserData},
      {withSettings, withSettings, ProgramDirSource::ProgramFile},
      {build, build, ProgramDirSource::ProgramFile},
      {binAlone, binAlone, ProgramDirSource::ProgramFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.programFileDir);
    const ProgramDirChoice choice = ChooseProgramDir(c.programFileDir);
    EXPECT_EQ(choice.path, c.expected);
    EXPECT_EQ(choice.source, c.source);
  }
  // Set over the fixture's unset variable, it wins even for the installed layout, which led to the
  // user directory above.
  ScopedEnv dir("MYZINTRA_DIR", "/srv/zintra");
  EXPECT_EQ(ChooseProgramDir(installed).path, "/srv/zintra/");
}

}  // namespace
}  // namespace zintra
