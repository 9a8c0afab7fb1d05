// The private server of the run and the tests is sized for a portfolio.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/private_server.h"

namespace zintra {
namespace {

// What the folder takes on the disk, as du counts it.
uintmax_t DiskUsage(const std::string& dir) {
  uintmax_t bytes = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    struct stat st;
    if (lstat(e.path().c_str(), &st) == 0) bytes += static_cast<uintmax_t>(st.st_blocks) * 512;
  }
  return bytes;
}

TEST(PrivateServerFolder, EmptyPortfolioStaysBelow150MB) {
  test::PrivateServer server;  // started, with the schema
  EXPECT_LT(DiskUsage(server.dir()), 150u * 1024 * 1024);
}

}  // namespace
}  // namespace zintra
