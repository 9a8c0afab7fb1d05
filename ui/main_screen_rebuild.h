// The main screen laid out anew for a terminal whose size has changed.
#pragma once

namespace zintra {

struct Session;
struct MainView;

// The smallest terminal the main screen and its windows are laid out for.
constexpr int kMainScreenMinWidth = 76;
constexpr int kMainScreenMinHeight = 18;

// Draws the whole main screen at the console's size as the start draws it:
// the frame, header, list, boxes, totals, panel and top border. The selected
// holding stays selected and in view.
void RebuildMainScreen(Session& app, MainView& view);

}  // namespace zintra
