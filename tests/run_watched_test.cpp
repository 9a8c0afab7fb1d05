// A watched program: its lines as they come, and a stop that ends the
// whole process group, a child it is waiting for included.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "base/child_process.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// Output and error arrive through the same callback in the order written, and "drei" counts as a
// line although no newline ends it.
TEST(RunWatched, LinesOfOutputAndErrorWithTheLastOneUnended) {
  std::vector<std::string> lines;
  const ChildResult r = RunWatched({"/bin/sh", "-c", "echo eins; echo zwei >&2; printf drei"},
                                   [&](const std::string& l) { lines.push_back(l); }, [] { return false; });
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(r.succeeded);
  EXPECT_EQ(lines, (std::vector<std::string>{"eins", "zwei", "drei"}));
}

TEST(RunWatched, StopEndsTheGroupAndItsTrapStillRuns) {
  test::TempProgramDir dir;
  const std::string mark = dir.path() + "trap";
  std::vector<std::string> lines;
  const auto start = std::chrono::steady_clock::now();
  // The argument after the script becomes $0, the file the trap writes to. Stopping waits for
  // "los", which is printed once the trap is set. A shell runs a trap only after its foreground
  // child has ended, so a signal to the shell alone would leave it waiting for sleep 30; the limit
  // of 10 seconds shows that sleep was ended too.
  const ChildResult r = RunWatched(
      {"/bin/sh", "-c", "trap 'echo weg > \"$0\"; exit 130' TERM; echo los; sleep 30; echo nie", mark},
      [&](const std::string& l) { lines.push_back(l); }, [&] { return !lines.empty(); });
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.succeeded);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "los");
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "nie"), lines.end());
  EXPECT_EQ(dir.Read("trap"), "weg\n");
}

TEST(RunWatched, AProgramThatCannotStart) {
  EXPECT_FALSE(RunWatched({"/nicht/da"}, [](const std::string&) {}, [] { return false; }).started);
}

}  // namespace
}  // namespace zintra
