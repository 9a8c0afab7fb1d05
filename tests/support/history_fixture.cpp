/*
 * Reads a recorded answer whole and in binary, so line ends stay as recorded; a file that cannot
 * be opened throws.
 */
#include "support/history_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/test_env.h"

namespace zintra::test {

std::string HistoryFixture(const std::string& name) {
  std::ifstream in(SourceDir() + "/tests/fixtures/history/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace zintra::test
