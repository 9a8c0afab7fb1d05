#include "ui/main_screen_rebuild.h"

#include <algorithm>

#include "ui/session.h"
#include "ui/main_screen.h"

namespace zintra {

void RebuildMainScreen(Session& app, MainView& view) {
  Console& con = app.con;
  const int count = app.pf.AktienAnzahl;
  const int selected = std::clamp(view.selected, 1, std::max(count, 1));
  const int oldFirst = view.first;

  con.SetWindow(1, 1, con.ScreenWidth(), con.ScreenHeight());
  con.SetTextColor(app.cfg.COLORNORMAL);
  con.ClrScr();
  con.DrawFrame(1, 1, 1, con.ScreenWidth(), con.ScreenHeight());
  SetupMainScreen(app, view);

  if (selected > 1) {
    // The list from the first row shown before, as long as the selection stays
    // in view and no row stays empty that a holding above could fill.
    const int rows = ListRows(app);
    int first = std::clamp(oldFirst, 1, std::min(selected, std::max(1, count - rows + 1)));
    if (selected - first + 1 > rows) first = selected - rows + 1;
    ToggleBar(app, 1, view.barRow, con.ScreenWidth() - 2);
    view.first = first;
    view.last = std::min(count, first + rows - 1);
    for (int row = 1; row <= rows; ++row) DrawLine(app, first + row - 1 <= view.last ? first + row - 1 : 0, row);
    view.selected = selected;
    view.barRow = selected - first + 1;
    ToggleBar(app, 1, view.barRow, con.ScreenWidth() - 2);
  }
  DrawDayDisplay(app);
  DrawScrollMarks(app, view);
  DrawDetail(app, view.selected);
  view.detail = view.selected;
}

}  // namespace zintra
