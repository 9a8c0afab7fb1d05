// Which directory is the program directory.
#include "base/program_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "base/scoped_env.h"

namespace zintra {
namespace {


TEST(ProgramDir, MyZintraDirWinsAndEndsInASlash) {
  // Given without a final slash; the expected path has one, since file names are appended to it
  // directly.
  ScopedEnv dir("MYZINTRA_DIR", "/srv/zintra");
  const ProgramDirChoice choice = LocateProgramDir();
  EXPECT_EQ(choice.path, "/srv/zintra/");
  EXPECT_EQ(choice.source, ProgramDirSource::Environment);
  EXPECT_EQ(ProgramDir(), "/srv/zintra/");
}

TEST(ProgramDir, WithoutItAWritableProgramDirectoryServes) {
  // A null value stands for an unset variable, so the choice falls to the next candidate.
  ScopedEnv dir("MYZINTRA_DIR", nullptr);
  const ProgramDirChoice choice = LocateProgramDir();
  // The test program's own build directory is writable.
  EXPECT_EQ(choice.path, ProgramFileDir());
  // This holds only while the tests run from a directory they may write to.
  EXPECT_EQ(choice.source, ProgramDirSource::ProgramFile);
}

TEST(ProgramDir, PerUserDirectoryFollowsTheXdgRules) {
  // XDG_DATA_HOME counts only if it is an absolute path; a relative, empty or unset one falls back
  // to .local/share under HOME. A slash at the end of either variable is not doubled.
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
    // Both variables are replaced, so the environment of the person running the tests has no
    // influence.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataDir(), c.expected);
  }
}

}  // namespace
}  // namespace zintra
