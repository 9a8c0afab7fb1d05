// Runs programs as child processes, without a terminal: the built programs
// of the project, and tools such as tmux, bash and the mariadb client.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace zintra::test {

struct ProgramResult {
  int exitCode = -1;  // low byte, as the shell sees it; 128 + signal when killed; 127 when it could not run
  std::string output;  // standard output and standard error
};

// Starts argv (argv[0] a path, or a name looked up on PATH) with extra
// environment entries ("NAME=value"); standard input is /dev/null. Without
// capture the output goes to /dev/null: a program that leaves a daemon behind
// (the tmux server) would keep a capturing pipe open.
class StartedProgram {
 public:
  StartedProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                 bool capture = true);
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

// The first child process of parent, or -1.
pid_t ChildProcess(pid_t parent);
// Polls until the process pid has ended (a zombie has ended too); false
// after timeoutMs.
bool WaitUntilEnded(pid_t pid, int timeoutMs = 20000);

// The built program BinaryDir()/name, waited for.
ProgramResult RunProgram(const std::string& name, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {});
// A tool, waited for.
ProgramResult RunCommand(const std::vector<std::string>& argv, bool capture = true);

}  // namespace zintra::test
