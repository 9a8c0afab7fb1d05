// Runs one of the built programs as a child process, without a terminal.
#pragma once
#include <string>
#include <vector>

namespace zintra::test {

struct ProgramResult {
  int exitCode = -1;  // low byte, as the shell sees it
  std::string output;  // standard output and standard error
};

// Runs BinaryDir()/name with the arguments and extra environment entries
// ("NAME=value"); standard input is /dev/null.
ProgramResult RunProgram(const std::string& name, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {});

}  // namespace zintra::test
