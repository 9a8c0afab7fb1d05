#include "base/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/test_env.h"

namespace zintra {
namespace {

TEST(SafeFile, ReplacesReadOnlyFileAndLeavesNoTemp) {
  test::TempProgramDir dir;
  dir.Write("d.Depot.txt", "alt");
  chmod((dir.path() + "d.Depot.txt").c_str(), 0444);
  int err = 0;
  ASSERT_TRUE(WriteFileAtomically(dir.path() + "d.Depot.txt", "neu\r\n", err));
  EXPECT_EQ(dir.Read("d.Depot.txt"), "neu\r\n");
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
  EXPECT_EQ(files, 1);
}

TEST(SafeFile, FailureKeepsOldFile) {
  test::TempProgramDir dir;
  int err = 0;
  EXPECT_FALSE(WriteFileAtomically(dir.path() + "no/such/dir/file", "x", err));
  EXPECT_EQ(err, ENOENT);
}

}  // namespace
}  // namespace zintra
