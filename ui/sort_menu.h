// The sort window of the main screen (key S).
#pragma once

namespace zintra {

struct Session;
struct MainView;

// Redraws the list in the chosen order unless left with Esc.
void SortMenu(Session& s, MainView& view);

}  // namespace zintra
