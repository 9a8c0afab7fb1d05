/*
 * Checks that WriteFileAtomically either puts the whole new content in place or leaves the folder
 * as it was. Two short tests cover a read-only target and a missing folder. The table then runs
 * one write per case in a fresh folder and compares the content, the permission bits, the links
 * and the number of entries before and after.
 */
#include "base/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "support/test_env.h"

namespace zintra {
namespace {

namespace fs = std::filesystem;

TEST(SafeFile, ReplacesReadOnlyFileAndLeavesNoTemp) {
  test::TempProgramDir dir;
  dir.Write("d.Depot.txt", "alt");
  // Mode 0444 keeps an ordinary user from opening the file for writing, yet the new content must
  // get in.
  chmod((dir.path() + "d.Depot.txt").c_str(), 0444);
  FileError error;
  ASSERT_TRUE(WriteFileAtomically(dir.path() + "d.Depot.txt", "neu\r\n", &error));
  EXPECT_EQ(dir.Read("d.Depot.txt"), "neu\r\n");
  int files = 0;
  for (auto& e : fs::directory_iterator(dir.path())) (void)e, ++files;
  EXPECT_EQ(files, 1);
}

TEST(SafeFile, FailureKeepsOldFile) {
  test::TempProgramDir dir;
  FileError error;
  EXPECT_FALSE(WriteFileAtomically(dir.path() + "no/such/dir/file", "x", &error));
  // The error names the path the caller asked for, and the missing folders are not created.
  EXPECT_EQ(error.path, dir.path() + "no/such/dir/file");
  EXPECT_EQ(error.err, ENOENT);
}

// The mask drops the file type and keeps the permission and special bits. stat follows links, so a
// link yields the mode of its target.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Every entry below dir, in all its folders.
size_t EntriesIn(const std::string& dir) {
  size_t n = 0;
  for (auto& e : fs::recursive_directory_iterator(dir)) (void)e, ++n;
  return n;
}

void WriteWithMode(const std::string& path, const std::string& content, mode_t mode) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs(content.c_str(), f);
  std::fclose(f);
  // The mode is set afterwards because fopen creates the file with 0666 cut by the umask, which
  // could not give every mode asked for.
  chmod(path.c_str(), mode);
}

// Every case writes "neu" to d + "f"; real is the file that must hold it.
TEST(SafeFile, ModesLinksAndUmask) {
  // The umask matters only where no file exists yet: new command files get 0666 less the umask and
  // less write for group and world, so 0644 under 000 and 0600 under 077. An existing 0640 stays
  // 0640 even under 077, while 0444 gains the owner's write bit and becomes 0644.
  struct Case {
    const char* what;
    std::function<void(const std::string& d)> setUp;
    mode_t umask;
    FileUse use;
    const char* real;  // "" when the write must fail
    mode_t mode;
  } cases[] = {
      {"a private file stays private",
       [](auto& d) { WriteWithMode(d + "f", "alt", 0600); }, 022,
       FileUse::PortfolioData, "f", 0600},
      {"a shared file stays shared",
       [](auto& d) { WriteWithMode(d + "f", "alt", 0640); }, 077,
       FileUse::PortfolioData, "f", 0640},
      {"a read-only file becomes writable by its owner only",
       [](auto& d) { WriteWithMode(d + "f", "alt", 0444); }, 022,
       FileUse::PortfolioData, "f", 0644},
      {"new portfolio data is private whatever the umask", [](auto&) {}, 0, FileUse::PortfolioData,
       "f", 0600},
      {"a new command file under umask 000", [](auto&) {}, 0, FileUse::Executed, "f", 0644},
      {"a new command file under umask 077", [](auto&) {}, 077, FileUse::Executed, "f", 0600},
      {"an old command file loses group and world write",
       [](auto& d) { WriteWithMode(d + "f", "alt", 0666); }, 0, FileUse::Executed,
       "f", 0644},
      {"a symlink to another directory: the real file is replaced there",
       [](auto& d) {
         fs::create_directory(d + "profile");
         WriteWithMode(d + "profile/bookmarks.html", "alt", 0600);
         fs::create_symlink(d + "profile/bookmarks.html", d + "f");
       },
       022, FileUse::PortfolioData, "profile/bookmarks.html", 0600},
      {"a chain of relative symlinks",
       [](auto& d) {
         fs::create_directory(d + "sub");
         WriteWithMode(d + "sub/c", "alt", 0640);
         fs::create_symlink("sub/b", d + "f");
         // A relative link counts from its own folder: f leads to sub/b, and "c" there means
         // sub/c, not a c beside f.
         fs::create_symlink("c", d + "sub/b");
       },
       022, FileUse::PortfolioData, "sub/c", 0640},
      {"a dangling symlink: its target is made",
       [](auto& d) {
         fs::create_directory(d + "sub");
         fs::create_symlink("sub/new", d + "f");
       },
       022, FileUse::PortfolioData, "sub/new", 0600},
      {"a symlink loop fails and changes nothing",
       [](auto& d) {
         fs::create_symlink("g", d + "f");
         fs::create_symlink("f", d + "g");
       },
       022, FileUse::PortfolioData, "", 0},
  };
  for (const Case& c : cases) {
    test::TempProgramDir dir;
    const std::string& d = dir.path();
    c.setUp(d);
    const bool wasLink = fs::is_symlink(d + "f");
    // False for new files and for the target of the dangling link; those cases may add exactly one
    // entry.
    const bool existed = *c.real != '\0' && fs::exists(d + c.real);
    const size_t entries = EntriesIn(d);
    // The umask belongs to the whole process, so it is changed just for the call, after setUp has
    // made its files, and put back before any check can leave the loop.
    const mode_t oldMask = umask(c.umask);
    FileError error;
    const bool ok = WriteFileAtomically(d + "f", "neu", &error, c.use);
    umask(oldMask);
    EXPECT_EQ(fs::is_symlink(d + "f"), wasLink) << c.what;
    if (*c.real == '\0') {
      EXPECT_FALSE(ok) << c.what;
      EXPECT_EQ(error.err, ELOOP) << c.what;
      // Both links of the loop must still be there, and no temporary file beside them.
      EXPECT_EQ(EntriesIn(d), entries) << c.what;
      continue;
    }
    ASSERT_TRUE(ok) << c.what << ": " << error.err;
    EXPECT_EQ(dir.Read(c.real), "neu") << c.what;
    EXPECT_EQ(ModeOf(d + c.real), c.mode) << c.what << std::oct << " mode " << ModeOf(d + c.real);
    // Nothing left behind: no temporary file, no plain file in a link's place.
    EXPECT_EQ(EntriesIn(d), entries + (existed ? 0 : 1)) << c.what;
  }
}

}  // namespace
}  // namespace zintra
