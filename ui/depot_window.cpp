/*
 * Runs the depot window: a list of numbered slots with a bar on one of them, and a key loop that
 * edits, deletes or chooses until Esc or the digit of an existing depot ends it. Names change in
 * the session's portfolio and reach the depot table only when the window closes, whereas a
 * deletion removes the holdings from the database at once. The bar is switched by a toggle, so
 * each path through the loop must leave exactly one row toggled.
 */
#include "ui/depot_window.h"

#include <algorithm>

#include "base/cp850.h"
#include "base/text.h"
#include "console/boxes.h"
#include "console/field_editor.h"
#include "storage/depot_table.h"
#include "storage/load_sorted.h"
#include "ui/box_colors.h"
#include "ui/main_screen.h"
#include "ui/session.h"

namespace zintra {

namespace {

constexpr int kNameColumn = 4;
constexpr int kNameWidth = static_cast<int>(kLenDepotName);

void DrawDepotRow(Session& app, int r) {
  // The whole width is blanked first, so a shorter name leaves no rest of the longer one.
  app.con.WriteAt(kNameColumn, r, std::string(kNameWidth, ' '), app.cfg.COLORKAUFEN);
  app.con.WriteAt(kNameColumn, r, app.pf.Depots[r].Name, app.cfg.COLORKAUFEN);
}

void ToggleDepotBar(Session& app, int r) { ToggleBar(app, kNameColumn, r, kNameWidth); }

void EditDepotName(Session& app, int r) {
  std::string text = EditField(app.con, app.ed,
                               {.x = kNameColumn, .y = r, .length = kNameWidth, .attr = app.cfg.EditColor});
  if (!app.ed.FormLeave) {
    // The last character of the returned text is dropped, then blanks are trimmed. An empty result
    // in slot 3 becomes "Depot 3", so an edited slot keeps a name.
    std::string name = Trim(text.substr(0, text.size() - 1));
    app.pf.Depots[r].Name = name.empty() ? "Depot " + std::to_string(r) : Cut(name, kLenDepotName);
  }
  DrawDepotRow(app, r);
  ToggleDepotBar(app, r);
}

void RefuseDepotOne(Session& app) {
  Console& con = app.con;
  con.OpenCenteredWindow(37, 2, 0, app.cfg.COLORWARN, "");
  con.WriteAt(2, 1, "Depot 1 kann nicht gel\x94scht werden", app.cfg.COLORWARN);
  con.ErrorBeep();
  con.WaitKey();
  con.CloseWindow();
}

}  // namespace

void DrawDepotList(Session& app) {
  Console& con = app.con;
  for (int k = 1; k <= kMaxDepots; ++k) {
    con.WriteAt(2, k, std::string(43, ' '), app.cfg.COLORKAUFENHI);
    con.WriteAt(2, k, std::to_string(k), app.cfg.COLORKAUFENHI);
    con.WriteAt(kNameColumn, k, app.pf.Depots[k].Name, app.cfg.COLORKAUFEN);
  }
}

bool ConfirmDeleteDepot(Session& app, int n) {
  return Confirm(app.con, BoxColorsOf(app.cfg),
                 {.width = 66, .title = "[Depot l\x94schen]", .before = "Depot \xAF", .name = app.pf.Depots[n].Name,
                  .after = "\xAE l\x94schen? [J/N]"});
}

int SelectDepot(Session& app) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  Portfolio& pf = app.pf;
  con.OpenCenteredWindow(45, 13, 0, cfg.COLORKAUFEN, "[Depot ausw\x84hlen]");
  con.WriteAt(2, 11, "Enter", cfg.COLORKAUFENHI);
  con.WriteAt(8, 11, "\x84ndern/eingeben", cfg.COLORKAUFEN);
  con.WriteAt(25, 11, "1..9", cfg.COLORKAUFENHI);
  con.WriteAt(30, 11, "\x81" "bernehmen", cfg.COLORKAUFEN);
  con.WriteAt(2, 12, "\x18\x19", cfg.COLORKAUFENHI);
  con.WriteAt(8, 12, "ausw\x84hlen", cfg.COLORKAUFEN);
  con.WriteAt(25, 12, "Entf", cfg.COLORKAUFENHI);
  con.WriteAt(30, 12, "l\x94schen", cfg.COLORKAUFEN);
  DrawDepotList(app);
  int r = 1;
  ToggleDepotBar(app, r);

  for (bool done = false; !done;) {
    Key k = con.ReadKey();
    con.DiscardTypeAhead();
    if (k.extended()) {
      switch (k.scan) {
        case keys::kDown:
        case keys::kUp: {
          // At the ends the row stays: Down in slot 9 gives min(10, 9) = 9, and the two toggles
          // cancel out.
          int next = k.scan == keys::kDown ? std::min(r + 1, kMaxDepots) : std::max(r - 1, 1);
          ToggleDepotBar(app, r);
          r = next;
          ToggleDepotBar(app, r);
          break;
        }
        case keys::kDel:
          // Slot 1 cannot be deleted, so it is there to fall back on once another depot is gone.
          if (r == 1) {
            RefuseDepotOne(app);
          } else if (pf.DepotExists(r) && ConfirmDeleteDepot(app, r)) {
            DeleteDepotHoldings(app.db, r);
            pf.Depots[r].Name.clear();
            // The list is repainted without the bar, so only the new row is toggled, not the old
            // one.
            DrawDepotList(app);
            r = 1;
            ToggleDepotBar(app, r);
            LoadSorted(app.db, pf, 1, app.cfg.SORTIEREN);
          }
          break;
        default: break;
      }
      continue;
    }
    if (k.ch == keys::kEnter) {
      EditDepotName(app, r);
    } else if (k.ch == keys::kEsc) {
      done = true;
    } else if (k.ch >= '1' && k.ch <= '9' && pf.DepotExists(k.ch - '0')) {
      // The digit gives the slot, '3' - '0' = 3; its holdings are not loaded here, only
      // CurrentDepot is set.
      pf.CurrentDepot = k.ch - '0';
      done = true;
    }
  }
  con.CloseWindow();
  // New, renamed and deleted depots reach the table now, not only at the end.
  SaveDepots(app.db, pf);
  return pf.CurrentDepot;
}

}  // namespace zintra
