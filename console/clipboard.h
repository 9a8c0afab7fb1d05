// The system clipboard: tmux's buffer inside tmux, else wl-copy/wl-paste
// (Wayland) or xclip (X11) when present; otherwise there is none. The tools
// are started directly, never through a shell, so no text can become a command.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

enum class ClipboardTool { kNone, kTmux, kWayland, kXclip };

// From $TMUX, $WAYLAND_DISPLAY, $DISPLAY and the programs on $PATH.
ClipboardTool DetectClipboardTool();

class SystemClipboard {
 public:
  SystemClipboard() : tool_(DetectClipboardTool()) {}
  explicit SystemClipboard(ClipboardTool tool) : tool_(tool) {}

  // Puts the first 255 characters; false when there is no clipboard or the tool failed.
  bool Put(std::string_view cp850);
  // The clipboard's text in CP850, "" when there is none.
  std::string Get();

 private:
  ClipboardTool tool_;
};

}  // namespace zintra
