/*
 * Moves text between the program's CP850 and a clipboard outside it, by running the tool
 * DetectClipboardTool has picked or by building a terminal sequence. SystemClipboard keeps its
 * tool for life, so a later change of the environment goes unnoticed. Put and Osc52Sequence cut
 * the text while it is still CP850, where a byte is a character, so the cut splits no UTF-8
 * sequence.
 */
#include "console/clipboard.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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
  // A variable that is set but empty counts as not set.
  return value && *value;
}

bool OnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  std::string candidate;
  while (!dirs.empty()) {
    size_t end = std::min(dirs.find(':'), dirs.size());
    // An empty entry in PATH stands for the current directory.
    candidate.assign(end == 0 ? std::string_view(".") : dirs.substr(0, end));
    candidate.push_back('/');
    candidate.append(program);
    if (access(candidate.c_str(), X_OK) == 0) return true;
    dirs.remove_prefix(std::min(end + 1, dirs.size()));
  }
  return false;
}

}  // namespace

std::string Osc52Sequence(std::string_view cp850) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  const std::string text = Cp850ToUtf8(cp850.substr(0, kMaxPut));
  std::string out = "\x1b]52;c;";
  // Three bytes become four digits, with = in place of missing bytes: "Hi" is 48 69 in hex, which
  // gives the values 18, 6 and 36 and so "SGk=".
  for (size_t i = 0; i < text.size(); i += 3) {
    // Through uint8_t, as a signed char from 0x80 up would set bits above its own.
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
  // Both are needed: Put runs one and Get the other.
  if (HasEnv("WAYLAND_DISPLAY") && OnPath("wl-copy") && OnPath("wl-paste")) return ClipboardTool::kWayland;
  if (HasEnv("DISPLAY") && OnPath("xclip")) return ClipboardTool::kXclip;
  return ClipboardTool::kNone;
}

bool SystemClipboard::Put(std::string_view cp850) {
  std::string text = Cp850ToUtf8(cp850.substr(0, kMaxPut));
  switch (tool_) {
    // tmux gets the text as an argument; -- keeps a leading - from being taken for an option.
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
  // A failed tool gives "" just like an empty clipboard.
  return r.succeeded ? Utf8ToCp850IfUtf8(r.output) : std::string();
}

}  // namespace zintra
