/*
 * Forks and execs a program with redirected standard streams, then gathers its output and exit
 * status. The constructor starts the child, and Wait drains the pipe before it reaps the child and
 * resets pid_. Running may reap it earlier; ended_ and status_ then carry the result over to Wait,
 * so that waitpid is not asked again for a number that is gone. RunProgram and RunCommand do start
 * and wait in one expression, while ChildProcess and WaitUntilEnded look at other processes
 * through /proc.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "support/test_env.h"

namespace zintra::test {

StartedProgram::StartedProgram(const std::vector<std::string>& argv,
                               const std::vector<std::string>& env, bool capture) {
  int pipefd[2] = {-1, -1};
  // When the pipe fails, pid_ stays -1, and Wait returns the default result with exitCode -1.
  if (capture && pipe2(pipefd, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(capture ? pipefd[1] : devnull, 1);
    dup2(capture ? pipefd[1] : devnull, 2);
    closefrom(3);  // nothing of the test process lives on in a daemon
    // putenv keeps the pointer it gets, so each entry needs a copy that lasts until the exec.
    for (const auto& e : env) putenv(strdup(e.c_str()));
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit, not exit: the forked copy must not run the test process's exit handlers or flush its
    // buffers a second time.
    _exit(127);
  }
  // While the parent holds a write end, the read loop in Wait would never see the end of the
  // output.
  if (pipefd[1] >= 0) close(pipefd[1]);
  if (pid_ < 0) {
    if (pipefd[0] >= 0) close(pipefd[0]);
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
  // Reading comes before waitpid: a child that has filled the pipe blocks until someone reads, and
  // would never end.
  if (output_ >= 0) {
    char buf[4096];
    ssize_t n;
    while ((n = read(output_, buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
    close(output_);
    output_ = -1;
  }
  if (!ended_) waitpid(pid_, &status_, 0);
  pid_ = -1;
  // A child killed by SIGKILL (9) gives 128 + 9 = 137.
  result.exitCode = WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  return result;
}

pid_t ChildProcess(pid_t parent) {
  const std::string p = std::to_string(parent);
  std::ifstream in("/proc/" + p + "/task/" + p + "/children");
  pid_t child = -1;
  return in >> child ? child : -1;
}

bool WaitUntilEnded(pid_t pid, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string skip, state;
    // The third field is the state. A stat file that cannot be read counts as ended, too.
    if (!(stat >> skip >> skip >> state) || state == "Z") return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

ProgramResult RunProgram(const std::string& name, const std::vector<std::string>& args,
                         const std::vector<std::string>& env) {
  std::vector<std::string> argv{BinaryDir() + "/" + name};
  argv.insert(argv.end(), args.begin(), args.end());
  return StartedProgram(argv, env).Wait();
}

ProgramResult RunCommand(const std::vector<std::string>& argv, bool capture) {
  return StartedProgram(argv, {}, capture).Wait();
}

}  // namespace zintra::test
