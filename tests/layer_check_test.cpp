// The build's layer check: the real source tree passes, a file that includes
// a layer above its own fails it, naming the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run_program.h"
#include "support/test_env.h"

namespace zintra {
namespace {

std::string Script() { return test::SourceDir() + "/scripts/check_layers.sh"; }

TEST(LayerCheck, TheSourceTreeIncludesOnlyDownward) {
  const auto result = test::RunCommand({"bash", Script(), test::SourceDir()});
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(LayerCheck, AnUpwardIncludeFails) {
  const struct {
    const char* file;
    const char* include;
    bool allowed;
  } cases[] = {
      {"storage/x.cpp", "ui/session.h", false},
      {"console/x.cpp", "portfolio/settings.h", false},
      {"convert/x.cpp", "storage/database.h", false},
      {"ui/x.cpp", "app/app.h", false},
      {"quotes/x.h", "portfolio/model.h", true},
      {"app/x.cpp", "convert/zintomy.h", true},
  };
  for (const auto& c : cases) {
    test::TempProgramDir tree;
    const std::string path = tree.path() + c.file;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    tree.Write(c.file, std::string("#include \"") + c.include + "\"\n");
    const auto result = test::RunCommand({"bash", Script(), tree.path()});
    EXPECT_EQ(result.exitCode == 0, c.allowed) << c.file << " -> " << c.include << "\n" << result.output;
    if (!c.allowed) {
      EXPECT_NE(result.output.find(c.file), std::string::npos) << result.output;
    }
  }
}

}  // namespace
}  // namespace zintra
