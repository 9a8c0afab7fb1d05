// The private server's script (scripts/db.sh) as a normal user runs it, and
// a start that fails.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/test_env.h"
#include "support/throwaway_user.h"

namespace zintra {
namespace {

namespace fs = std::filesystem;

std::string Script() { return test::SourceDir() + "/scripts/db.sh"; }

// A normal user's PATH has no /usr/sbin, where mariadbd lives.
TEST(DbScript, ANormalUserCreatesStartsAndStopsAServerOfItsOwn) {
  if (!test::ThrowawayUser::CanCreate()) GTEST_SKIP() << "creating the throw-away user needs root";
  test::ThrowawayUser user("db");
  ASSERT_EQ(user.error(), "");
  const std::string dir = user.home() + "/db";

  test::ProgramResult r = user.Run({"bash", Script(), "create", "zintra", dir});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  r = user.Run({"bash", Script(), "status", dir});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  r = user.Run({"mariadb", "--no-defaults", "--socket=" + dir + "/mysqld.sock", "-uroot", "-N", "zintra",
                "-e", "show tables like 'aktie'"});
  EXPECT_EQ(r.output, "aktie\n");
  r = user.Run({"bash", Script(), "stop", dir});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  r = user.Run({"bash", Script(), "status", dir});
  EXPECT_EQ(r.exitCode, 3) << r.output;
}

TEST(DbScript, AFailedFirstStartShowsWhatTheServerSaidAndLeavesNoDataFolder) {
  std::string base = (fs::temp_directory_path() / "zdbfail-XXXXXX").string();
  ASSERT_NE(mkdtemp(base.data()), nullptr);
  // Longer than a Unix socket's address may be: the server set up there cannot start.
  const std::string dir = base + "/" + std::string(110, 'x');

  const test::ProgramResult r = test::RunCommand({"bash", Script(), "start", dir});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("MariaDB did not start in " + dir), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("The socket file path is too long"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir + "/data"));
  EXPECT_FALSE(fs::exists(dir + "/tmp"));
  fs::remove_all(base);
}

}  // namespace
}  // namespace zintra
