#include "ui/import_dialog.h"

#include <algorithm>
#include <filesystem>

#include "base/cp850.h"
#include "base/program_dir.h"
#include "console/boxes.h"
#include "console/field_editor.h"
#include "storage/sql_import.h"
#include "ui/box_colors.h"
#include "ui/session.h"

namespace zintra {

namespace {

void ShowImportFileError(Session& app) {
  ErrorBoxLayout box;
  box.texts.push_back({.y = 1, .text = "Kann Datei nicht laden", .hi = true});
  box.promptHi = false;
  ErrorBox(app.con, BoxColorsOf(app.cfg), box);
}

// The server's text, wrapped in a window sized to it.
void ShowImportError(Session& s, const std::string& text) {
  const int inside = 71;
  // One row more than the text needs, then the prompt; never taller than the screen.
  int h = std::min(static_cast<int>(text.size()) / 70 + 2, s.con.ScreenHeight() - 4);
  ErrorBoxLayout box;
  box.width = 72;
  box.height = h + 2;
  box.texts.push_back({.x = 1, .y = 1, .text = text.substr(0, static_cast<size_t>(h * inside)), .wrap = true});
  ErrorBox(s.con, BoxColorsOf(s.cfg), box);
}

// The file a typed name means: a bare name is in the program directory,
// where the exports are written; a name with a "/" is taken as it stands.
std::string ImportFileName(const std::string& typed) {
  if (typed.find('/') != std::string::npos) return typed;
  return Utf8ToCp850IfUtf8(ProgramDir()) + typed;
}

}  // namespace

void ImportSqlFile(Session& s, const std::string& name) {
  // Rolled back already: the window may wait for its key as long as it likes.
  if (std::string error; !ImportSqlFile(s.db, name, s.pf.CurrentDepot, &error)) ShowImportError(s, error);
}

bool ImportDialog(Session& app) {
  Console& con = app.con;
  const TConfig& cfg = app.cfg;
  con.OpenCenteredWindow(77, 4, 0, cfg.COLORKAUFEN, "[Importieren]");
  con.WriteAt(2, 1, "Dateiname:", cfg.COLORKAUFENHI);
  con.WriteAt(13, 1, std::string(63, ' '), cfg.COLORNORMAL);
  con.WriteHot(2, 3, "E^n^t^e^r^ OK, E^s^c^ Abbruch", cfg.COLORKAUFENHI);
  for (;;) {
    std::string text = EditField(con, app.ed,
                                 {.x = 13, .y = 1, .length = 63, .attr = cfg.COLORNORMAL, .helpAllowed = true,
                                  .helpAttr = cfg.COLORKAUFEN});
    if (app.ed.FormLeave) {
      con.CloseWindow();
      return false;
    }
    const std::string name = ImportFileName(text.substr(0, text.size() - 1));
    std::error_code ec;
    if (std::filesystem::is_regular_file(Cp850ToUtf8(name), ec)) {
      con.CloseWindow();
      ImportSqlFile(app, name);
      return true;
    }
    ShowImportFileError(app);
  }
}

}  // namespace zintra
