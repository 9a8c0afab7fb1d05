// Runs one of the built programs as a child process, without a terminal.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace zintra::test {

struct ProgramResult {
  int exitCode = -1;  // low byte, as the shell sees it; 128 + signal when killed
  std::string output;  // standard output and standard error
};

// Starts BinaryDir()/name with the arguments and extra environment entries
// ("NAME=value"); standard input is /dev/null.
class StartedProgram {
 public:
  StartedProgram(const std::string& name, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {});
  ~StartedProgram();  // a child still running is killed and reaped
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  pid_t pid() const { return pid_; }
  bool Running();  // false once the child has ended
  void Kill();     // SIGKILL, unless it has ended already
  // Collects the output until the child ends, then its exit status.
  ProgramResult Wait();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

// Starts the program and waits for its end.
ProgramResult RunProgram(const std::string& name, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {});

}  // namespace zintra::test
