/*
 * Lets the user pick a sort order, stores it in the settings, sorts the portfolio and redraws list
 * and panel from the first holding.
 */
#include "ui/sort_menu.h"

#include "console/boxes.h"
#include "portfolio/sort_orders.h"
#include "ui/box_colors.h"
#include "ui/main_screen.h"
#include "ui/session.h"

namespace zintra {

void SortMenu(Session& s, MainView& view) {
  const uint8_t key = Menu(s.con, BoxColorsOf(s.cfg), 30, 6, "[Aktien sortieren]",
                           {"W^KN + Name", "K^aufdatum", "V^ortages\x84nderung", "G^ewinn in Prozent"});
  // Closed first, because DrawList paints into the current window.
  s.con.CloseWindow();
  const int order = key == 'W' ? 1 : key == 'K' ? 2 : key == 'V' ? 3 : key == 'G' ? 4 : 0;
  if (order == 0) return;
  s.cfg.SORTIEREN = order;
  SortAktien(s.pf, order);
  DrawList(s, view);
  DrawDetail(s, 1);
  view.detail = 1;
}

}  // namespace zintra
