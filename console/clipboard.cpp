#include "console/clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "console/cp850.h"

extern char** environ;

namespace zintra {
namespace {

constexpr size_t kMaxPut = 255;
constexpr size_t kMaxGet = 65536;
constexpr auto kToolTimeout = std::chrono::seconds(2);

bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  std::string candidate;
  while (!dirs.empty()) {
    size_t end = std::min(dirs.find(':'), dirs.size());
    candidate.assign(end == 0 ? std::string_view(".") : dirs.substr(0, end));
    candidate.push_back('/');
    candidate.append(program);
    if (access(candidate.c_str(), X_OK) == 0) return true;
    dirs.remove_prefix(std::min(end + 1, dirs.size()));
  }
  return false;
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
  while (sigtimedwait(&pipeSignal, nullptr, &zero) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

struct ToolResult {
  bool ok = false;
  std::string output;
};

// Runs argv without a shell: input on its standard input, its standard
// output returned when capture is set; it gets a few seconds, then it is killed.
ToolResult RunTool(const std::vector<std::string>& argv, std::string_view input, bool capture) {
  ToolResult result;
  int in[2], out[2] = {-1, -1};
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

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  if (capture) close(out[1]);
  if (rc != 0) {
    close(in[1]);
    if (capture) close(out[0]);
    return result;
  }

  const auto deadline = std::chrono::steady_clock::now() + kToolTimeout;
  auto msLeft = [&] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
  };
  WriteInput(in[1], input);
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
      if (result.output.size() < kMaxGet) result.output.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
  }
  int status = 0;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return result;
    if (timedOut || msLeft() == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace

std::string Osc52Sequence(std::string_view cp850) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const std::string text = Cp850ToUtf8(cp850.substr(0, kMaxPut));
  std::string out = "\x1b]52;c;";
  for (size_t i = 0; i < text.size(); i += 3) {
    uint32_t n = static_cast<uint8_t>(text[i]) << 16;
    if (i + 1 < text.size()) n |= static_cast<uint8_t>(text[i + 1]) << 8;
    if (i + 2 < text.size()) n |= static_cast<uint8_t>(text[i + 2]);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < text.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < text.size() ? kDigits[n & 63] : '=';
  }
  return out + "\x07";
}

ClipboardTool DetectClipboardTool() {
  if (HasEnv("TMUX") && OnPath("tmux")) return ClipboardTool::kTmux;
  if (HasEnv("WAYLAND_DISPLAY") && OnPath("wl-copy") && OnPath("wl-paste")) return ClipboardTool::kWayland;
  if (HasEnv("DISPLAY") && OnPath("xclip")) return ClipboardTool::kXclip;
  return ClipboardTool::kNone;
}

bool SystemClipboard::Put(std::string_view cp850) {
  std::string text = Cp850ToUtf8(cp850.substr(0, kMaxPut));
  switch (tool_) {
    case ClipboardTool::kTmux: return RunTool({"tmux", "set-buffer", "--", text}, "", false).ok;
    case ClipboardTool::kWayland: return RunTool({"wl-copy"}, text, false).ok;
    case ClipboardTool::kXclip: return RunTool({"xclip", "-selection", "clipboard", "-in"}, text, false).ok;
    case ClipboardTool::kNone: break;
  }
  return false;
}

std::string SystemClipboard::Get() {
  ToolResult r;
  switch (tool_) {
    case ClipboardTool::kTmux: r = RunTool({"tmux", "show-buffer"}, "", true); break;
    case ClipboardTool::kWayland: r = RunTool({"wl-paste", "--no-newline"}, "", true); break;
    case ClipboardTool::kXclip: r = RunTool({"xclip", "-selection", "clipboard", "-out"}, "", true); break;
    case ClipboardTool::kNone: break;
  }
  return r.ok ? Utf8ToCp850IfUtf8(r.output) : std::string();
}

}  // namespace zintra
