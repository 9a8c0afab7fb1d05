/*
 * Runs the dialogue for filling quote histories from the keyboard. BackfillKey asks which holdings
 * and which first day, loads the sources, creates a work folder and hands one Backfill object to
 * RunWindow, which goes through the holdings one by one. Totals collects the counts on the way and
 * feeds both the progress lines and the closing box. Nothing is fetched until both questions are
 * answered and the sources and the folder are ready.
 */
#include "ui/backfill_window.h"

#include <chrono>

#include "base/dates.h"
#include "base/log.h"
#include "base/program_dir.h"
#include "base/text.h"
#include "console/field_editor.h"
#include "ui/backfill.h"
#include "ui/box_colors.h"
#include "ui/session.h"

namespace zintra {

namespace {

constexpr const char* kTitle = "[Kursverlauf nachladen]";
constexpr int kWidth = 60;
// A fetch that takes longer is given up; Esc waits at most this long.
constexpr std::chrono::seconds kFetchTimeout{60};

// done counts each holding that was run, including failed ones and those without a purchase date;
// the latter are not in failed.
struct Totals {
  int done = 0, days = 0, failed = 0;
  bool stopped = false;
  std::string firstFailure;
};

// The positions to fill: the selected one, or the depot's; empty for Esc.
std::vector<int> AskWhich(Session& app, int pos) {
  const std::string name = Cut(app.pf.Aktien[pos].Name, 40);
  const uint8_t choice =
      Menu(app.con, BoxColorsOf(app.cfg), kWidth, 4, kTitle,
           {"A^ktie " + name, "D^epot: alle " + std::to_string(app.pf.AktienAnzahl) + " Aktien"});
  app.con.CloseWindow();
  // Stays empty for an answer other than A or D, which BackfillKey takes as a cancel. Positions
  // count from 1.
  std::vector<int> positions;
  if (choice == 'A') positions.push_back(pos);
  if (choice == 'D')
    for (int i = 1; i <= app.pf.AktienAnzahl; ++i) positions.push_back(i);
  return positions;
}

// The first day to fill, asked in a small field: true with *from (0 for
// each holding's purchase date); false for Esc. A refused date is said in
// the window and asked again.
bool AskStart(Session& app, double* from) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  // Ten characters hold exactly one tt.mm.jjjj date.
  constexpr int kField = 12, kLength = 10;
  con.OpenCenteredWindow(kWidth, 5, 0, cfg.COLORKAUFEN, kTitle);
  con.WriteAt(2, 1, "Ab Datum:", cfg.COLORKAUFENHI);
  con.WriteAt(kField, 1, std::string(kLength, ' '), cfg.COLORNORMAL);
  con.WriteAt(kField + kLength + 2, 1, "leer = Kaufdatum jeder Aktie", cfg.COLORKAUFEN);
  con.WriteHot(2, 4, "E^n^t^e^r^ OK, E^s^c^ Abbruch", cfg.COLORKAUFENHI);
  for (;;) {
    const std::string text =
        EditField(con, app.ed, {.x = kField, .y = 1, .length = kLength, .attr = cfg.COLORNORMAL});
    if (app.ed.FormLeave && !app.ed.FormSave) break;  // Esc; Alt-S takes the field like Enter
    std::string err;
    // The last character of the editor's text is cut off before parsing. A refused date leaves the
    // window open and the loop asks again.
    if (ParseBackfillStart(text.substr(0, text.size() - 1), Now(), from, &err)) {
      con.CloseWindow();
      return true;
    }
    // Padded to the full 56 columns so that a shorter message wipes out a longer one before it.
    std::string line = Cut(err, kWidth - 4);
    line.resize(kWidth - 4, ' ');
    con.WriteAt(2, 2, line, cfg.COLORWARN);
    con.ErrorBeep();
  }
  con.CloseWindow();
  return false;
}

// A line of the window, blanks over what the last one left.
void WriteLine(Session& app, int y, std::string text) {
  text = Cut(text, kWidth - 4);
  text.resize(kWidth - 4, ' ');
  app.con.WriteAt(2, y, text, app.cfg.COLORKAUFEN);
}

void ShowProgress(Session& app, int n, int count, const TAktie& a, const Totals& totals) {
  WriteLine(app, 2, "Aktie " + std::to_string(n) + " von " + std::to_string(count) + ": " + a.Name);
  WriteLine(app, 3, "Tage gespeichert: " + std::to_string(totals.days));
  app.con.Refresh();
}

// One key typed meanwhile is taken; Esc stops.
bool EscPressed(Console& con) { return con.KeyPressed() && con.ReadKey().is(27); }

void RunWindow(Session& app, Backfill& backfill, const std::vector<int>& positions, double from,
               Totals* totals) {
  Console& con = app.con;
  con.OpenCenteredWindow(kWidth, 6, 0, app.cfg.COLORKAUFEN, kTitle);
  con.WriteAt(2, 5, "Esc", app.cfg.COLORKAUFENHI);
  con.WriteAt(6, 5, "- abbrechen", app.cfg.COLORKAUFEN);
  const int count = static_cast<int>(positions.size());
  for (int pos : positions) {
    const TAktie& a = app.pf.Aktien[pos];
    // Shown before the fetch, which blocks the window, so the user sees which holding is being
    // waited for. The call after it repeats the same number with the new day count.
    ShowProgress(app, totals->done + 1, count, a, *totals);
    // Now() is read for each holding, so a run past midnight goes on with the new day.
    const HoldingBackfill result = backfill.Run(a, from, Now());
    ++totals->done;
    totals->days += result.stored;
    if (result.failed) {
      ++totals->failed;
      WriteLog("Verlauf " + BackfillLine(a, result));
      // Only the first failure is kept for the closing box, which has one line for it; the log
      // gets them all.
      if (totals->firstFailure.empty()) totals->firstFailure = BackfillLine(a, result);
    }
    ShowProgress(app, totals->done, count, a, *totals);
    // Not asked after the last holding, so a completed run is never reported as stopped.
    if (totals->done < count && EscPressed(con)) {
      totals->stopped = true;
      break;
    }
  }
  con.CloseWindow();
}

// count is the number of holdings chosen, t.done the number run: Esc after the third of ten gives
// "3 von 10 Aktien (abgebrochen)". The box grows from 5 to 7 rows only to make room for the two
// failure lines.
void ShowTotals(Session& app, int count, const Totals& t) {
  ErrorBoxLayout box;
  box.width = kWidth + 10;
  box.height = t.failed ? 7 : 5;
  box.title = kTitle;
  std::string line = std::to_string(t.days) + " Tage gespeichert, " + std::to_string(t.done) + " von " +
                     std::to_string(count) + " Aktien";
  if (t.stopped) line += " (abgebrochen)";
  box.texts.push_back({0, 2, line});
  if (t.failed) {
    box.texts.push_back({0, 3, std::to_string(t.failed) + " ohne Verlauf (MyZintra.Log):", true});
    box.texts.push_back({0, 4, Cut(t.firstFailure, kWidth + 6)});
  }
  box.beep = t.failed > 0;
  ErrorBox(app.con, BoxColorsOf(app.cfg), box);
}

void ShowError(Session& app, const std::string& message) {
  ErrorBoxLayout box;
  box.width = kWidth + 10;
  box.height = 4;
  box.title = kTitle;
  box.texts.push_back({0, 2, Cut(message, kWidth + 6)});
  ErrorBox(app.con, BoxColorsOf(app.cfg), box);
}

}  // namespace

bool BackfillKey(Session& app, int pos) {
  // Refuses a position outside 1 to AktienAnzahl, as AskWhich reads the holding there at once.
  if (pos < 1 || pos > app.pf.AktienAnzahl) return false;
  const std::vector<int> positions = AskWhich(app, pos);
  if (positions.empty()) return false;
  double from = 0;
  if (!AskStart(app, &from)) return false;
  QuoteSources sources;
  SourceKeys keys;
  std::string warning, err;
  if (!LoadBackfillSources(ProgramDir(), &sources, &keys, &warning, &err)) {
    ShowError(app, err);
    return false;
  }
  // A warning does not stop the run; it goes to the log only.
  if (!warning.empty()) WriteLog(warning);
  const std::string workDir = MakeWorkDir(&err);
  if (workDir.empty()) {
    ShowError(app, err);
    return false;
  }
  Totals totals;
  // The folder has to go on both ways out, so an exception is caught, the folder removed and the
  // exception passed on. The Backfill object lives inside the block and is gone before its folder
  // is.
  try {
    // sources and keys are moved from here and must not be used afterwards.
    Backfill backfill(app.cfg, app.db, std::move(sources), std::move(keys), workDir, kFetchTimeout);
    RunWindow(app, backfill, positions, from, &totals);
  } catch (...) {
    RemoveWorkDir(workDir);
    throw;
  }
  RemoveWorkDir(workDir);
  ShowTotals(app, static_cast<int>(positions.size()), totals);
  // Also true for a stopped or partly failed run, as the days stored until then remain.
  return totals.days > 0;
}

}  // namespace zintra
