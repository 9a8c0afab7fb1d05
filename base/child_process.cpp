/*
 * Starts other programs with posix_spawnp and collects their exit status, in three modes. RunTool
 * feeds input and enforces a deadline, RunOnTerminal hands over the terminal and waits, and
 * RunWatched streams output lines and can stop a whole process group. Each builds its redirections
 * and signal settings, goes through Spawn, then waits for the child and fills a ChildResult. A
 * program that could not be started leaves both started and succeeded false.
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

// Returns 0 or an error number; errno is not the channel. argv must hold at least the program
// name. The pointers lead into argv's own strings, so it has to stay unchanged during the call,
// and the closing nullptr marks the end of the list.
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
  // With SIGPIPE blocked in this thread, writing to a tool that has gone fails with EPIPE and ends
  // the loop. The mask is per thread, so others are not affected.
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  size_t done = 0;
  while (done < input.size()) {
    ssize_t n = write(fd, input.data() + done, input.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  timespec zero{0, 0};
  // A SIGPIPE raised by the write is still pending. It is taken off here with a zero wait, because
  // restoring the old mask first would deliver it after all.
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
  // O_CLOEXEC keeps these ends out of children that other threads start meanwhile; an inherited
  // write end would hold back the end of file.
  if (pipe2(in, O_CLOEXEC) != 0) return result;
  if (capture && pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order added: first the pipe ends move to 0 and 1, then everything from
  // 3 up is closed. The other way round there would be nothing left to duplicate.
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
  // The child's ends must be closed here too. While this process held out[1], the read loop would
  // see no end of file even after the tool had ended.
  close(in[0]);
  if (capture) close(out[1]);
  if (rc != 0) {
    close(in[1]);
    if (capture) close(out[0]);
    return result;
  }

  result.started = true;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Clamped at 0 because poll takes a negative timeout as "wait forever": 300 ms past the deadline
  // must give 0, not -300.
  auto msLeft = [&] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
  };
  WriteInput(in[1], input);
  // The end of input for the tool; one that reads until end of file would otherwise wait until it
  // is killed.
  close(in[1]);
  bool timedOut = false;
  if (capture) {
    char buffer[4096];
    for (;;) {
      pollfd p{out[0], POLLIN, 0};
      int ready = poll(&p, 1, msLeft());
      if (ready < 0 && errno == EINTR) continue;
      // Ready 0 means the deadline has passed; a poll error is treated the same way, and the wait
      // below then kills a tool that still runs.
      if (ready <= 0) {
        timedOut = true;
        break;
      }
      ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      // Past the limit the data is dropped but still read, since a full pipe would block the tool
      // until the deadline.
      if (result.output.size() < kMaxOutput) result.output.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
  }
  int status = 0;
  for (;;) {
    // Asked without blocking, every 5 ms, so that the deadline also holds for a tool that has
    // closed its output but runs on.
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return result;
    if (timedOut || msLeft() == 0) {
      // Only the child itself gets the signal, not programs it has started. The blocking waitpid
      // then reaps it, so no zombie stays behind; succeeded remains false and the output read so
      // far is kept.
      kill(pid, SIGKILL);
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
  // Set before the spawn, so a Ctrl-C in between does not end this program. Signal actions belong
  // to the whole process, so this holds for its other threads too until the old ones are restored.
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  // The child gets the keys' signals with their default actions.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  // Ignored signals stay ignored across exec; without this reset the child would be deaf to
  // Ctrl-C.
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
  // Restored after a failed start as well.
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  return result;
}

namespace {

// The longest wait in one pass, and so the delay before stop() is asked again while the program is
// silent.
constexpr int kPollMs = 100;
constexpr auto kKillAfter = std::chrono::seconds(5);
// A shell that gets the signal between two commands starts the next one
// before its trap runs: the signal is sent again until the group has ended.
constexpr auto kTermAgainAfter = std::chrono::milliseconds(500);

// The watched program's group: its own, the signals at their defaults and
// none blocked, whatever this program's threads do with them.
bool SpawnWatched(const std::vector<std::string>& argv, int outFd, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  // Both streams share one pipe, so their lines arrive in the order written.
  posix_spawn_file_actions_adddup2(&actions, outFd, STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Group 0 means a new group numbered like the child's pid, which is what lets RunWatched signal
  // it with kill(-pid).
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t none, defaults;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // Without its flag, an attribute set above would be ignored.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const bool started = Spawn(argv, &actions, &attr, pid) == 0;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

// Splits what arrives into lines; the last one may come without its newline.
class LineSplitter {
 public:
  explicit LineSplitter(const std::function<void(const std::string&)>& line) : line_(line) {}
  // Pieces may break anywhere: "ab\ncd" and then "e\n" give the lines "ab" and "cde".
  void Add(const char* data, size_t n) {
    pending_.append(data, n);
    for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
      line_(pending_.substr(0, end));
  }
  void Finish() {
    if (!pending_.empty()) line_(pending_);
    pending_.clear();
  }

 private:
  // Only a reference, so the function must outlive the splitter.
  const std::function<void(const std::string&)>& line_;
  std::string pending_;
};

}  // namespace

// Two ends are tracked separately: open for the pipe and ended for the process, since either can
// come first. The callbacks run on the calling thread, so a slow one delays reading and stopping
// alike.
ChildResult RunWatched(const std::vector<std::string>& argv, const std::function<void(const std::string&)>& line,
                       const std::function<bool()>& stop) {
  ChildResult result;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  pid_t pid;
  result.started = SpawnWatched(argv, out[1], pid);
  close(out[1]);
  if (!result.started) {
    close(out[0]);
    return result;
  }
  LineSplitter lines(line);
  bool open = true, ended = false, stopped = false;
  int status = 0;
  std::chrono::steady_clock::time_point killAt{}, termAt{};
  // Until the program has ended and whatever it left running has closed the
  // pipe; a straggler past the program's end is not waited for.
  while (!ended || open) {
    if (open) {
      pollfd p{out[0], POLLIN, 0};
      // Once the program has ended, poll no longer waits: what is left in the pipe is drained, and
      // the first empty look closes it.
      const int ready = poll(&p, 1, ended ? 0 : kPollMs);
      if (ready > 0) {
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0)
          lines.Add(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
          open = false;
      } else if (ready == 0 && ended) {
        open = false;
      }
    } else {
      // With the pipe closed but the program running, this sleep keeps the loop from spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    if (!ended) {
      const pid_t r = waitpid(pid, &status, WNOHANG);
      ended = r == pid || (r < 0 && errno != EINTR);
    }
    if (!ended && !stopped && stop()) {
      stopped = true;
      killAt = std::chrono::steady_clock::now() + kKillAfter;
    }
    // Signals go out only while the child is not yet reaped; afterwards its number could belong to
    // another process. termAt starts at the clock's zero point, so the first SIGTERM goes at once,
    // then one about every 500 ms until killAt.
    if (!ended && stopped) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= killAt) {
        kill(-pid, SIGKILL);
      } else if (now >= termAt) {
        kill(-pid, SIGTERM);
        termAt = now + kTermAgainAfter;
      }
    }
  }
  lines.Finish();
  close(out[0]);
  result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace zintra
