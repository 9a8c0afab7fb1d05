/*
 * Writes the constant source list to disk; flushing before the check makes buffered write errors
 * throw as well.
 */
#include "support/classic_sources.h"

#include <fstream>
#include <stdexcept>

namespace zintra::test {

void WriteClassicSources(const std::string& dir) {
  std::ofstream out(dir + "Kursquellen.Cfg", std::ios::binary);
  out << kClassicSources;
  if (!out.flush()) throw std::runtime_error("cannot write " + dir + "Kursquellen.Cfg");
}

}  // namespace zintra::test
