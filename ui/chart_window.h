// The chart screen: the selected holding's stored quotes, or the depot's
// value per day, over a range the user picks, drawn in braille cells.
#pragma once

namespace zintra {

struct Session;
struct MainView;

// Shows the chart of the selected holding until Esc; the main screen is
// drawn anew afterwards (the terminal may have changed its size meanwhile).
void ShowChart(Session& app, MainView& view);

}  // namespace zintra
