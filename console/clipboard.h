// The system clipboard: tmux's buffer inside tmux, else wl-copy/wl-paste
// (Wayland) or xclip (X11) when present; otherwise there is none. The tools
// are started directly, never through a shell, so no text can become a command.
// Without one, the terminal back end puts texts by OSC 52 (Osc52Sequence) and
// takes what the terminal pastes.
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
  ClipboardTool tool() const { return tool_; }

 private:
  ClipboardTool tool_;
};

// The terminal's own clipboard sequence (OSC 52) for the first 255
// characters of the text, in UTF-8 and base64.
std::string Osc52Sequence(std::string_view cp850);

}  // namespace zintra
