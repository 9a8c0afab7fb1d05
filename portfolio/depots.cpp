/*
 * Keeps the nine depot slots in memory in step with the user's choices and the database.
 * LoadDepots fills the slots, SelectDepot lets the user rename, delete or choose one, and
 * SaveDepots hands them to the depot table. A slot counts as a depot only while its name is not
 * empty, which is why clearing a name removes it. ImportSqlFile runs a file's statements one by
 * one and uses depot number 0 as a temporary mark for the holdings they insert.
 */
#include "portfolio/depots.h"

#include <algorithm>
#include <fstream>

#include "console/boxes.h"
#include "console/cp850.h"
#include "console/field_editor.h"
#include "console/helpers.h"
#include "core/app.h"
#include "core/main_screen.h"
#include "core/sorting.h"
#include "portfolio/load.h"
#include "storage/depot_table.h"

namespace zintra {

namespace {

constexpr int kNameColumn = 4;
constexpr int kNameWidth = static_cast<int>(kLenDepotName);
constexpr size_t kMaxImportLine = 255;

void DrawDepotRow(App& app, int r) {
  // Blanks the full width first, so a shorter new name leaves no tail of the old one.
  app.con.WriteAt(kNameColumn, r, std::string(kNameWidth, ' '), app.cfg.COLORKAUFEN);
  app.con.WriteAt(kNameColumn, r, app.pf.Depots[r].Name, app.cfg.COLORKAUFEN);
}

void ToggleDepotBar(App& app, int r) { ToggleBar(app, kNameColumn, r, kNameWidth); }

void EditDepotName(App& app, int r) {
  std::string text = EditField(app.con, app.ed, kNameColumn, r, app.cfg.EditColor, kNameWidth, false,
                               app.cfg.COLORKAUFEN);
  // With FormLeave set the typed text is dropped and the row is only redrawn.
  if (!app.ed.FormLeave) {
    std::string name = Trim(text.substr(0, text.size() - 1));
    // An empty entry in slot 3 becomes "Depot 3": an empty name would make the depot vanish while
    // its holdings remain.
    app.pf.Depots[r].Name = name.empty() ? "Depot " + std::to_string(r) : Cut(name, kLenDepotName);
  }
  DrawDepotRow(app, r);
  // Redrawing the row has wiped the selection bar, so it is put back.
  ToggleDepotBar(app, r);
}

void RefuseDepotOne(App& app) {
  Console& con = app.con;
  con.OpenCenteredWindow(37, 2, 0, app.cfg.COLORWARN, "");
  con.WriteAt(2, 1, "Depot 1 kann nicht gel\x94scht werden", app.cfg.COLORWARN);
  con.ErrorBeep();
  con.WaitKey();
  con.CloseWindow();
}

// The server's text, wrapped in a window sized to it; then the holdings the
// file inserted so far are removed.
void ShowImportError(App& app, const DbError& e) {
  const int inside = 71;
  const std::string& text = e.serverText();
  // One row more than the text needs, then the prompt; never taller than the screen.
  int h = std::min(static_cast<int>(text.size()) / 70 + 2, app.con.ScreenHeight() - 4);
  ErrorBoxLayout box;
  box.width = 72;
  box.height = h + 2;
  // Cuts the text to what the window can hold: 150 characters give h = 150 / 70 + 2 = 4 rows, room
  // for 4 * 71 = 284 characters.
  box.texts.push_back({.x = 1, .y = 1, .text = text.substr(0, static_cast<size_t>(h * inside)), .wrap = true});
  ErrorBox(app.con, app.cfg, box);
  app.db.ExecSql("delete from aktie where depotid=0");
}

}  // namespace

void LoadDepots(App& app) {
  Portfolio& pf = app.pf;
  Database& db = app.db;
  // Slots without a row in the table must end up nameless, or a depot from an earlier load would
  // still seem to exist.
  for (int k = 1; k <= kMaxDepots; ++k) pf.Depots[k] = TDepot{k, ""};
  db.ExecSql("select * from depot order by nummer");
  db.FetchResult();
  if (db.RowCount() == 0) {
    pf.Depots[1].Name = "Standard";
    db.ExecSql("insert into depot values (0,1,'Standard')");
    return;
  }
  // Row k is depot k; rows beyond the nine slots are left alone.
  for (int k = 1; k <= kMaxDepots && !db.AtEnd(); ++k, db.NextRow())
    pf.Depots[k].Name = Cut(db.FieldText("Name").value_or(""), kLenDepotName);
}

void SaveDepots(App& app) { SaveDepotTable(app.db, app.pf); }

void DrawDepotList(App& app) {
  Console& con = app.con;
  for (int k = 1; k <= kMaxDepots; ++k) {
    con.WriteAt(2, k, std::string(43, ' '), app.cfg.COLORKAUFENHI);
    con.WriteAt(2, k, std::to_string(k), app.cfg.COLORKAUFENHI);
    con.WriteAt(kNameColumn, k, app.pf.Depots[k].Name, app.cfg.COLORKAUFEN);
  }
}

bool ConfirmDeleteDepot(App& app, int n) {
  return Confirm(app.con, app.cfg, 66, 4, "[Depot l\x94schen]", 2, 2, "Depot \xAF", app.pf.Depots[n].Name,
                 "\xAE l\x94schen? [J/N]");
}

void DeleteDepotHoldings(App& app, int n) { DeleteDepotRows(app.db, n); }

int SelectDepot(App& app) {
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
          // Stops at both ends instead of wrapping. At slot 1 the up key gives next = 1, and the
          // two toggles cancel out.
          int next = k.scan == keys::kDown ? std::min(r + 1, kMaxDepots) : std::max(r - 1, 1);
          ToggleDepotBar(app, r);
          r = next;
          ToggleDepotBar(app, r);
          break;
        }
        case keys::kDel:
          if (r == 1) {
            RefuseDepotOne(app);
          } else if (pf.DepotExists(r) && ConfirmDeleteDepot(app, r)) {
            DeleteDepotHoldings(app, r);
            // The rows in the database go first, then the name. DrawDepotList paints over the bar,
            // so it is set anew on slot 1. LoadAktien then replaces the holdings in memory and
            // makes depot 1 current, so leaving with Esc afterwards returns 1.
            pf.Depots[r].Name.clear();
            DrawDepotList(app);
            r = 1;
            ToggleDepotBar(app, r);
            LoadAktien(app, 1);
            SortAktien(app);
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
      // Only the number changes here; the holdings of the chosen depot are not loaded. The digit
      // of a nameless slot is ignored.
      pf.CurrentDepot = k.ch - '0';
      done = true;
    }
  }
  con.CloseWindow();
  return pf.CurrentDepot;
}

std::optional<std::string> NextImportStatement(std::istream& in) {
  for (std::string line; std::getline(in, line);) {
    // The cut comes before the trim, so leading blanks count towards the 255 characters.
    std::string statement = Trim(Cut(line, kMaxImportLine));
    if (!statement.empty()) return statement;
  }
  return std::nullopt;
}

// The file's inserts are expected to carry depotid 0. Success moves all rows with that number to
// CurrentDepot and an error deletes them, so no other holding may use 0.
void ImportSqlFile(App& app, const std::string& name) {
  // The statement file is CP850 like the SQL export; only its name is
  // converted for the file system.
  std::ifstream in(Cp850ToUtf8(name), std::ios::binary);
  if (!in) return;
  Database& db = app.db;
  try {
    while (auto statement = NextImportStatement(in)) {
      db.ExecSql(*statement);
      // A select in the file must not leave its rows in the way of the next line.
      db.FetchResult();
    }
    in.close();
    db.ExecSql("update aktie set depotid=" + SqlInt(app.pf.CurrentDepot) + " where depotid=0");
  } catch (const DbError& e) {
    ShowImportError(app, e);
  }
}

}  // namespace zintra
