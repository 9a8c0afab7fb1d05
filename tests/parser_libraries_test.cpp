// The answer parsers' libraries belong to MyZintra's quote layer alone.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// ldd also lists libraries that come in through other libraries, so ZinToMy must not depend on
// libxml2 indirectly either.
TEST(ParserLibraries, LinkedIntoMyZintraNotZinToMy) {
  const test::ProgramResult myzintra = test::RunCommand({"ldd", test::BinaryDir() + "/MyZintra"});
  ASSERT_EQ(myzintra.exitCode, 0) << myzintra.output;
  EXPECT_NE(myzintra.output.find("libxml2"), std::string::npos) << myzintra.output;
  const test::ProgramResult zintomy = test::RunCommand({"ldd", test::BinaryDir() + "/ZinToMy"});
  // Without this, a failed ldd with no listing would pass the check for absence.
  ASSERT_EQ(zintomy.exitCode, 0) << zintomy.output;
  EXPECT_EQ(zintomy.output.find("libxml2"), std::string::npos) << zintomy.output;
}

}  // namespace
}  // namespace zintra
