// The build's layer check: the real source tree passes, a file that includes
// a layer above its own fails it, naming the file, in a subfolder too and
// through a path relative to the file.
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
      {"export/x.cpp", "quotes/download_cmd.h", false},
      {"storage/sub/x.cpp", "ui/session.h", false},  // a subfolder is its top folder's layer
      {"storage/x.cpp", "../ui/session.h", false},   // relative to the including file
      {"storage/sub/x.cpp", "../../ui/session.h", false},
      {"storage/x.cpp", "../../outside.h", false},  // out of the source tree
      {"ui/sub/x.cpp", "y.h", true},                // beside the file
      {"ui/x.cpp", "./sub/y.h", true},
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
