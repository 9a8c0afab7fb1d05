/*
 * Opens a window with the messages from loading the setup and, when that is usable, the overview
 * of the sources, then waits for a key and closes it.
 */
#include "ui/sources_window.h"

#include <algorithm>

#include "base/dates.h"
#include "base/program_dir.h"
#include "base/text.h"
#include "quotes/source_report.h"
#include "quotes/source_setup.h"
#include "ui/session.h"

namespace zintra {

namespace {

constexpr int kWidth = 76;  // inside the main screen's frame

}  // namespace

void ShowQuoteSources(Session& s) {
  Console& con = s.con;
  const SourceSetup setup = LoadSourceSetup(ProgramDir());
  std::vector<std::string> lines = setup.messages;
  if (setup.usable) {
    const std::vector<std::string> sources = SourceOverviewLines(setup.sources, setup.states, setup.keys, Now());
    lines.insert(lines.end(), sources.begin(), sources.end());
  }
  // Lines that do not fit are left out: 25 screen lines show at most 21.
  const int shown = std::min(static_cast<int>(lines.size()), con.ScreenHeight() - 4);
  con.OpenCenteredWindow(kWidth, shown + 1, 0, s.cfg.COLORKAUFEN, "[Kursquellen]");
  for (int i = 0; i < shown; ++i) {
    // With start 0, rfind tests only the beginning: a line indented by two blanks gets the plain
    // colour, the others the highlighted one.
    const bool source = lines[static_cast<size_t>(i)].rfind("  ", 0) != 0;
    con.WriteAt(2, i + 1, Cut(lines[static_cast<size_t>(i)], kWidth - 4),
                source ? s.cfg.COLORKAUFENHI : s.cfg.COLORKAUFEN);
  }
  con.WaitKey();
  con.CloseWindow();
}

}  // namespace zintra
