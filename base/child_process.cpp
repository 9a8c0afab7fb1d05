/*
 * Starts other programs directly from an argument vector, without a shell, in two ways. RunTool
 * feeds a child through a pipe, optionally collects its output and kills it at a deadline;
 * RunOnTerminal hands the terminal to the child and waits as long as it takes. Both report through
 * ChildResult, where started means the spawn worked and succeeded means a normal exit with status
 * 0.
 */
#include "base/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace zintra {
namespace {

constexpr size_t kMaxOutput = 65536;

// Returns 0 or an error number, as posix_spawnp does, and searches PATH for a name without a
// slash. argv must hold at least the program name, and its strings must outlive the call because
// args only points into them.
int Spawn(const std::vector<std::string>& argv, const posix_spawn_file_actions_t* actions,
          const posix_spawnattr_t* attr, pid_t& pid) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return posix_spawnp(&pid, args[0], actions, attr, args.data(), environ);
}

// The texts are short: the pipe takes all of the input at once. A tool that
// ended without reading it must not end this program by SIGPIPE.
void WriteInput(int fd, std::string_view input) {
  sigset_t pipeSignal, old;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  size_t done = 0;
  while (done < input.size()) {
    ssize_t n = write(fd, input.data() + done, input.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  timespec zero{0, 0};
  // The blocked SIGPIPE is still pending after a failed write. It has to be taken off here, or
  // restoring the mask would deliver it.
  while (sigtimedwait(&pipeSignal, nullptr, &zero) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// Runs argv without a shell: input on its standard input, its standard
// output returned when capture is set; it gets a few seconds, then it is killed.
}  // namespace

ChildResult RunTool(const std::vector<std::string>& argv, std::string_view input, bool capture,
                    std::chrono::milliseconds timeout) {
  ChildResult result;
  int in[2], out[2] = {-1, -1};
  // O_CLOEXEC keeps the pipe ends out of programs started elsewhere in the process; the copies
  // made by dup2 below lose the flag and so reach the child.
  if (pipe2(in, O_CLOEXEC) != 0) return result;
  if (capture && pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  if (capture)
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);

  pid_t pid;
  int rc = Spawn(argv, &actions, nullptr, pid);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  // The parent must drop its own write end, or the read loop would never see the end of the
  // output.
  if (capture) close(out[1]);
  if (rc != 0) {
    close(in[1]);
    if (capture) close(out[0]);
    return result;
  }

  result.started = true;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Clamped at 0 because poll takes a negative timeout as "wait forever".
  auto msLeft = [&] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
  };
  WriteInput(in[1], input);
  // Gives the child the end of its input; a tool that reads to the end would otherwise wait until
  // the deadline.
  close(in[1]);
  bool timedOut = false;
  if (capture) {
    char buffer[4096];
    for (;;) {
      pollfd p{out[0], POLLIN, 0};
      int ready = poll(&p, 1, msLeft());
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) {
        timedOut = true;
        break;
      }
      ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      // Past the limit the loop goes on reading and discards, so the child does not block on a
      // full pipe. The check precedes the append, so the result may exceed the limit by part of a
      // buffer: 65535 + 4096 gives 69631 bytes.
      if (result.output.size() < kMaxOutput) result.output.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
  }
  int status = 0;
  for (;;) {
    // The end of the output is not the end of the child, so its exit is polled every 5 ms against
    // the same deadline.
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return result;
    if (timedOut || msLeft() == 0) {
      kill(pid, SIGKILL);
      // Reaps the killed child so that no zombie stays. The result keeps started and the output
      // read so far, but not succeeded.
      waitpid(pid, &status, 0);
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

ChildResult RunOnTerminal(const std::vector<std::string>& argv) {
  ChildResult result;
  struct sigaction ignore {}, oldInt{}, oldQuit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  // The child gets the keys' signals with their default actions.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  // Needed because ignored signals stay ignored across exec.
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  pid_t pid;
  result.started = Spawn(argv, nullptr, &attr, pid) == 0;
  posix_spawnattr_destroy(&attr);
  if (result.started) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return result;
}

}  // namespace zintra
