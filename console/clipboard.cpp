#include "console/clipboard.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "base/child_process.h"
#include "base/cp850.h"

namespace zintra {
namespace {

constexpr size_t kMaxPut = 255;
constexpr auto kToolTimeout = std::chrono::milliseconds(2000);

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

}  // namespace

ClipboardTool DetectClipboardTool() {
  if (HasEnv("TMUX") && OnPath("tmux")) return ClipboardTool::kTmux;
  if (HasEnv("WAYLAND_DISPLAY") && OnPath("wl-copy") && OnPath("wl-paste")) return ClipboardTool::kWayland;
  if (HasEnv("DISPLAY") && OnPath("xclip")) return ClipboardTool::kXclip;
  return ClipboardTool::kNone;
}

bool SystemClipboard::Put(std::string_view cp850) {
  std::string text = Cp850ToUtf8(cp850.substr(0, kMaxPut));
  switch (tool_) {
    case ClipboardTool::kTmux: return RunTool({"tmux", "set-buffer", "--", text}, "", false, kToolTimeout).succeeded;
    case ClipboardTool::kWayland: return RunTool({"wl-copy"}, text, false, kToolTimeout).succeeded;
    case ClipboardTool::kXclip: return RunTool({"xclip", "-selection", "clipboard", "-in"}, text, false, kToolTimeout).succeeded;
    case ClipboardTool::kNone: break;
  }
  return false;
}

std::string SystemClipboard::Get() {
  ChildResult r;
  switch (tool_) {
    case ClipboardTool::kTmux: r = RunTool({"tmux", "show-buffer"}, "", true, kToolTimeout); break;
    case ClipboardTool::kWayland: r = RunTool({"wl-paste", "--no-newline"}, "", true, kToolTimeout); break;
    case ClipboardTool::kXclip: r = RunTool({"xclip", "-selection", "clipboard", "-out"}, "", true, kToolTimeout); break;
    case ClipboardTool::kNone: break;
  }
  return r.succeeded ? Utf8ToCp850IfUtf8(r.output) : std::string();
}

}  // namespace zintra
