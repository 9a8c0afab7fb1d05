/*
 * Exports the current portfolio in the format chosen from a menu. Most choices build the whole
 * content first, then write it under a name made from the portfolio and the extension; the xlsx
 * export writes its file itself. Either way the menu window is closed before the saved name or the
 * error appears, and a failure also goes to the log.
 */
#include "ui/export_menu.h"

#include "base/cp850.h"
#include "base/dates.h"
#include "base/files.h"
#include "base/log.h"
#include "base/file_error.h"
#include "console/boxes.h"
#include "export/export_files.h"
#include "export/export_formats.h"
#include "export/xlsx_export.h"
#include "ui/box_colors.h"
#include "ui/session.h"

namespace zintra {

namespace {

// The file name as the user reads it on the screen.
std::string ShownName(const std::string& path) { return Utf8ToCp850IfUtf8(path); }

void ShowSaved(Session& app, const std::string& path) {
  SavedMessage(app.con, BoxColorsOf(app.cfg), ShownName(path));
}

void ShowWriteError(Session& app, const std::string& path, const std::string& cause) {
  ErrorBoxLayout box;
  box.width = 75;
  box.height = 6;
  box.texts = {{0, 2, ShownName(path), false, false}, {2, 3, cause, true, false}};
  box.prompt = false;
  ErrorBox(app.con, BoxColorsOf(app.cfg), box);
}

void ShowWriteError(Session& app, const char* operation, const FileError& error) {
  LogFileError(error.path, operation, error.err);
  ShowWriteError(app, error.path, OsMessage(error.err));
}

// The frame of the exports chosen in the menu: write, close the menu, tell
// the user; errorOperation names the export in the log.
void SaveFromMenu(Session& app, std::string_view ext, const std::string& content,
                  const char* errorOperation) {
  const std::string path = ExportFileName(ProgramDir(), app.pf, ext);
  FileError error;
  const bool written = WriteExportFile(path, ext, content, app.cfg.ZEICHENSATZ, &error);
  // Closes the menu that the caller opened, so the message does not lie over it; the exports
  // therefore expect the menu to be the window on top.
  app.con.CloseWindow();
  if (written)
    ShowSaved(app, path);
  else
    ShowWriteError(app, errorOperation, error);
}

}  // namespace

void ExportASCII(Session& app) { SaveFromMenu(app, ".txt", AsciiReport(app.pf), "ExportASCII"); }

void ExportHTML(Session& app) { SaveFromMenu(app, ".html", HtmlPage(app.pf, app.cfg.ZEICHENSATZ), "ExportHTML"); }

void ExportCSV(Session& app) { SaveFromMenu(app, ".csv", CsvTable(app.pf, app.cfg.CSVFORM), "ExportCSV"); }

void ExportXLSX(Session& app) {
  const std::string path = ExportFileName(ProgramDir(), app.pf, ".xlsx");
  std::string cause;
  // ExportXlsx gets the directory, not the path, so the path above only serves the messages and
  // the log; on failure the reason comes back as text instead of a FileError.
  const bool written = ExportXlsx(ProgramDir(), app.pf, &cause);
  app.con.CloseWindow();
  if (written) {
    ShowSaved(app, path);
    return;
  }
  WriteLog(Utf8ToCp850IfUtf8(path) + " ExportXLSX - " + cause);
  ShowWriteError(app, path, cause);
}

void ExportSQL(Session& app, bool discreet) {
  SaveFromMenu(app, ".Sql", SqlScript(app.pf, discreet, Today(), app.cfg.ZEICHENSATZ), "ExportSQL");
}

void ExportMenu(Session& app) {
  const std::vector<std::string> entries = {
      "A^SCII Textfile",
      "H^TML File",
      "L^iste",
      "I^mport File",
      "Im^port File diskret (St\x81" "ck=1, Kaufkurs=Kurs)",
      "C^SV (z.B. StarCalc Import)",
      "T^abelle mit Zahlen und Daten (xlsx)",
  };
  // Menu leaves its window open, so each case has to close it: the exports do so after writing,
  // Esc does it below.
  switch (Menu(app.con, BoxColorsOf(app.cfg), 50, 9, "[Kurse exportieren]", entries)) {
    case 'A':
      ExportASCII(app);
      break;
    case 'H':
      ExportHTML(app);
      break;
    case 'L':
      SaveFromMenu(app, ".Liste", ListeText(app.pf, Now()), "ExportListe");
      break;
    case 'I':
      ExportSQL(app, false);
      break;
    case 'M':
      ExportSQL(app, true);
      break;
    case 'C':
      ExportCSV(app);
      break;
    case 'T':
      ExportXLSX(app);
      break;
    default:  // Esc
      app.con.CloseWindow();
      break;
  }
}

}  // namespace zintra
