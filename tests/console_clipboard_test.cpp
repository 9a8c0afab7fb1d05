/*
 * Checks how the clipboard tool is chosen from the environment and what a Put followed by a Get
 * gives back. The tmux case uses a server of its own and skips when tmux is not installed.
 */
#include "console/clipboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "base/scoped_env.h"
#include "support/tmux_session.h"

namespace zintra {
namespace {


TEST(SystemClipboard, NoneWithoutTmuxWaylandOrX) {
  ScopedEnv tmux("TMUX", nullptr), wayland("WAYLAND_DISPLAY", nullptr), x("DISPLAY", nullptr);
  EXPECT_EQ(DetectClipboardTool(), ClipboardTool::kNone);
  SystemClipboard none;
  EXPECT_FALSE(none.Put("Text"));
  EXPECT_EQ(none.Get(), "");
}

TEST(SystemClipboard, TmuxBufferInsideTmuxWithoutAShell) {
  if (!test::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  test::TmuxSession server({"sleep", "600"}, "screen");
  // TMUX holds the socket path, the server's process id and the session number, separated by
  // commas.
  ScopedEnv inside("TMUX", (server.socket() + ",1,0").c_str());
  EXPECT_EQ(DetectClipboardTool(), ClipboardTool::kTmux);
  SystemClipboard clipboard;

  const std::string marker = server.socket() + ".touched";
  // The leading -n could pass for an option, and a shell would create the marker file through
  // either substitution.
  const std::string text = "-n K\x94ln $(touch " + marker + "); `touch " + marker + "` | \"x\"";
  ASSERT_TRUE(clipboard.Put(text));
  EXPECT_EQ(clipboard.Get(), text);
  EXPECT_FALSE(std::filesystem::exists(marker));
  // Other programs see UTF-8.
  test::ProgramResult shown = test::RunCommand({"tmux", "-S", server.socket(), "show-buffer"});
  EXPECT_EQ(shown.output, "-n K\xC3\xB6ln $(touch " + marker + "); `touch " + marker + "` | \"x\"");

  // Text is cut to 255 characters.
  ASSERT_TRUE(clipboard.Put(std::string(300, 'a')));
  EXPECT_EQ(clipboard.Get(), std::string(255, 'a'));
}

}  // namespace
}  // namespace zintra
