#include "support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "support/test_env.h"

namespace zintra::test {

StartedProgram::StartedProgram(const std::string& name, const std::vector<std::string>& args,
                               const std::vector<std::string>& env) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return;
  std::string path = BinaryDir() + "/" + name;
  pid_ = fork();
  if (pid_ == 0) {
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    dup2(pipefd[1], 1);
    dup2(pipefd[1], 2);
    close(pipefd[0]);
    close(pipefd[1]);
    for (const auto& e : env) putenv(strdup(e.c_str()));
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  close(pipefd[1]);
  if (pid_ < 0) {
    close(pipefd[0]);
    return;
  }
  output_ = pipefd[0];
}

StartedProgram::~StartedProgram() {
  if (pid_ <= 0) return;
  Kill();
  Wait();
}

void StartedProgram::Kill() {
  // Once reaped, the number may belong to another process.
  if (Running()) kill(pid_, SIGKILL);
}

bool StartedProgram::Running() {
  if (pid_ <= 0 || ended_) return false;
  ended_ = waitpid(pid_, &status_, WNOHANG) == pid_;
  return !ended_;
}

ProgramResult StartedProgram::Wait() {
  ProgramResult result;
  if (pid_ <= 0) return result;
  char buf[4096];
  ssize_t n;
  while ((n = read(output_, buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
  close(output_);
  if (!ended_) waitpid(pid_, &status_, 0);
  pid_ = -1;
  result.exitCode = WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  return result;
}

ProgramResult RunProgram(const std::string& name, const std::vector<std::string>& args,
                         const std::vector<std::string>& env) {
  return StartedProgram(name, args, env).Wait();
}

}  // namespace zintra::test
