/*
 * Asks the user about one holding, addressed by its position in Aktien, and carries out the
 * answer. Deleting takes two calls, the question and then the deletion, which changes the
 * database, the table in memory and the command file. Moving and copying work on the database and
 * return true, on which the main loop loads the depot again. A split changes the holding in memory
 * and redraws the list. An invalid position ends each call before anything is shown or changed.
 */
#include "ui/holding_dialogs.h"

#include <cmath>
#include <optional>

#include "base/numbers.h"
#include "base/text.h"
#include "console/boxes.h"
#include "console/field_editor.h"
#include "portfolio/split.h"
#include "storage/holding_store.h"
#include "ui/box_colors.h"
#include "ui/command_files.h"
#include "ui/depot_window.h"
#include "ui/main_screen.h"
#include "ui/session.h"

namespace zintra {

namespace {

// Aktien is counted from 1, so an empty depot, with AktienAnzahl 0, accepts no position.
bool ValidPos(const Session& app, int pos) { return pos >= 1 && pos <= app.pf.AktienAnzahl; }

// The number of an input field: its text without the terminator, trimmed.
std::optional<long long> NumberOf(std::string text) {
  if (!text.empty()) text.pop_back();
  long long v = 0;
  if (!StrToInt(Trim(text), v)) return std::nullopt;
  return v;
}

void ShowMoveCopyError(Session& app, bool move) {
  ErrorBoxLayout box;
  box.width = 55;
  box.height = 5;
  box.title = "[Aktie verschieben/kopieren - Fehler]";
  box.texts.push_back({.y = 1,
                       .text = move ? "Aktie kann nicht in das gleiche oder ein"
                                    : "Aktie kann nicht in ein",
                       .hi = true});
  box.texts.push_back({.y = 2,
                       .text = move ? "unbekanntes Depot verschoben werden!"
                                    : "unbekanntes Depot kopiert werden!",
                       .hi = true});
  box.promptHi = false;
  ErrorBox(app.con, BoxColorsOf(app.cfg), box);
}

// The factor "###,##0.000": three decimals, the whole part grouped by the
// thousands separator of the settings.
std::string FactorText(double f) { return GroupThousands(RealStr(f, 0, 3)); }

}  // namespace

bool ConfirmDeleteAktie(Session& app, int pos) {
  if (!ValidPos(app, pos)) return false;
  const TAktie& a = app.pf.Aktien[pos];
  // WKN and name are cut to 19 characters together and then trimmed, so the closing mark follows
  // directly and a holding without a WKN starts with its name.
  return Confirm(app.con, BoxColorsOf(app.cfg),
                 {.width = 51, .title = "[Aktie l\x94schen]", .x = 5, .before = "Aktie \xAF",
                  .name = Trim(Cut(a.WKN + " " + a.Name, 19)), .after = "\xAE l\x94schen?  [J/N]"});
}

void DeleteAktie(Session& app, int pos) {
  if (!ValidPos(app, pos)) return;
  // The row goes first because it is found through the entry at pos, which RemoveAktie takes away.
  // RewriteWGetCmd comes last since it loads the depot again, which must no longer hold the row.
  DeleteAktieRow(app.db, app.pf.Aktien[pos]);
  RemoveAktie(app.pf, pos);
  RewriteWGetCmd(app);
}

bool MoveCopyAktie(Session& app, int pos, bool move) {
  if (!ValidPos(app, pos)) return false;
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  const std::string verb = move ? "verschieben" : "kopieren";

  con.OpenCenteredWindow(45, 12, 0, cfg.COLORKAUFEN, "[Aktie " + verb + "]");
  DrawDepotList(app);
  con.WriteAt(2, 11, "1..9", cfg.COLORKAUFENHI);
  con.WriteAt(8, 11, verb, cfg.COLORKAUFEN);
  con.WriteAt(20, 11, "Esc", cfg.COLORKAUFENHI);
  con.WriteAt(25, 11, "abbrechen", cfg.COLORKAUFEN);
  const uint8_t key = ReadChoice(con, "123456789\x1B");
  con.CloseWindow();
  if (key == keys::kEsc) return false;

  const int n = key - '0';
  // With depot 2 current, key 2 is refused for a move but adds a second row there for a copy. A
  // depot number that does not exist is refused for both.
  if ((move && n == app.pf.CurrentDepot) || !app.pf.DepotExists(n)) {
    ShowMoveCopyError(app, move);
    return false;
  }
  TAktie& a = app.pf.Aktien[pos];
  if (move)
    MoveAktieRow(app.db, a, n);
  else
    InsertAktieRow(app.db, a, n);
  return true;
}

void SplitAktie(Session& app, int pos, MainView& view) {
  if (!ValidPos(app, pos)) return;
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  con.OpenCenteredWindow(55, 10, 0, cfg.COLORKAUFEN, "[Aktien-Split]");
  con.WriteAt(2, 2, "Aktien-Split Verh\x84ltnis eingeben: ", cfg.COLORKAUFEN);
  con.WriteAt(36, 2, "   ", cfg.COLORNORMAL);
  con.WriteAt(40, 2, "zu", cfg.COLORKAUFEN);
  con.WriteAt(43, 2, "   ", cfg.COLORNORMAL);
  con.WriteAt(2, 3, "3 zu 1 heisst 3 neue pro 1 vorhandene (Faktor = 4)", cfg.COLORKAUFENHI);
  con.WriteAt(2, 4, "Eingabe mit Ctrl-Enter abschliessen, Abbruch mit Esc", cfg.COLORKAUFENHI);

  // Enter moves between the two numbers; only a save key with a usable ratio
  // finishes, Esc cancels.
  std::optional<long long> a, b;
  double factor = 0;
  auto usable = [](const std::optional<long long>& x) { return x && *x != 0; };
  // Both numbers outlive a round, so a save key in the first field can use the second number of
  // the round before: 3 Enter, 1 Enter leads back to the first field, and Ctrl-Enter there
  // finishes with 3 and 1.
  for (;;) {
    a = NumberOf(EditField(con, app.ed, {.x = 36, .y = 2, .length = 3, .attr = cfg.COLORNORMAL}));
    if (!app.ed.FormLeave && usable(a)) {
      // Enter on an empty or zero second number asks for it again; a save key or Esc gets out, and
      // the tests below decide.
      do b = NumberOf(EditField(con, app.ed, {.x = 43, .y = 2, .length = 3, .attr = cfg.COLORNORMAL}));
      while (!usable(b) && !app.ed.FormLeave);
    }
    if (app.ed.FormSave && a && b && SplitFactor(*a, *b, factor)) break;
    if (app.ed.FormLeave && !app.ed.FormSave) {
      con.CloseWindow();
      con.DiscardTypeAhead();
      return;
    }
  }

  con.WriteAt(2, 6, "Faktor = ", cfg.COLORKAUFEN);
  con.WriteAt(11, 6, FactorText(factor), cfg.COLORKAUFENHI);
  con.WriteHot(2, 7, "OK (E^n^t^e^r^)  Abbruch (E^s^c^)", cfg.COLORKAUFENHI);
  const bool confirmed = ReadChoice(con, "\r\x1B") == keys::kEnter;
  con.CloseWindow();
  if (confirmed) {
    ApplySplit(app.pf.Aktien[pos], factor);
    DrawList(app, view);  // from the first holding, the selection on it
  }
  con.DiscardTypeAhead();
}

}  // namespace zintra
