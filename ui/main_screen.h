// The main screen: two boxes with the holdings list, the detail panel of the
// selected holding and the totals; the shown day and the scroll marks on the
// top border.
#pragma once
#include <cstdint>

namespace zintra {

struct Session;
struct TAktie;

// What the key loop shows: indices are 1-based positions in Aktien, rows are
// list-window rows 1..ListRows.
struct MainView {
  int first = 1;     // first visible index
  int last = 0;      // last visible index
  int selected = 1;  // selected index
  int barRow = 1;    // list row of the selected holding
  int detail = 0;    // holding the detail panel shows; 0 = none yet
};

// V: the rows of the list window (screen height - 15).
int ListRows(const Session& app);

void SetupMainScreen(Session& app, MainView& view);
void DrawList(Session& app, MainView& view);
// Index 0 only clears the row.
void DrawLine(Session& app, int index, int row);
void DrawDetail(Session& app, int index);
void DrawTotals(Session& app);
// Switches the bar over width cells at window position (x, y) on or off.
void ToggleBar(Session& app, int x, int y, int width);
void DrawDayDisplay(Session& app);
void DrawScrollMarks(Session& app, const MainView& view);
// DrawList, DrawTotals, DrawDetail(1), selection back on the first holding.
void Repaint(Session& app, MainView& view);

// The holding's quote is from the calendar day of ShownDay.
bool QuoteIsCurrent(const Session& app, const TAktie& a);

}  // namespace zintra
