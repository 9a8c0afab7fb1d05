/*
 * Turns the texts of the export formats into files in the program directory. The menu exports
 * build the whole content first, then write it, close the menu window and show a saved or an error
 * message. ExportListe and ExportSMS also write the file but leave windows and messages alone,
 * handing the result back to the caller. Both paths go through WriteFileAtomically and take their
 * default name from the current depot.
 */
#include "export/exports.h"

#include "console/boxes.h"
#include "console/cp850.h"
#include "console/helpers.h"
#include "core/app.h"
#include "core/safe_file.h"
#include "export/export_formats.h"

namespace zintra {

namespace {

// The file name as the user reads it on the screen.
std::string ShownName(const std::string& path) { return Utf8ToCp850IfUtf8(path); }

void ShowSaved(App& app, const std::string& path) {
  SavedMessage(app.con, app.cfg, ShownName(path));
}

// The log line gets the operation, the error number and its text, but not the path; the box shows
// the path and the text without the number.
void ShowWriteError(App& app, const char* operation, const std::string& path, int err) {
  WriteLog(std::string(operation) + " rc:" + std::to_string(err) + " - " + OsMessage(err));
  ErrorBoxLayout box;
  box.width = 75;
  box.height = 6;
  box.texts = {{0, 2, ShownName(path), false, false}, {2, 3, OsMessage(err), true, false}};
  box.prompt = false;
  ErrorBox(app.con, app.cfg, box);
}

// The frame of the exports chosen in the menu: write, close the menu, tell
// the user; errorOperation names the export in the log.
void SaveFromMenu(App& app, std::string_view ext, const std::string& content,
                  const char* errorOperation) {
  const std::string path = ExportFileName(app, ext);
  int err = 0;
  const bool written = WriteFileAtomically(path, content, err);
  // Closed on failure too, and before either message opens, so the message does not appear over
  // the finished menu.
  app.con.CloseWindow();
  if (written)
    ShowSaved(app, path);
  else
    ShowWriteError(app, errorOperation, path, err);
}

bool WriteNamed(App& app, const std::string& fileName, std::string_view ext,
                const std::string& content, int* err) {
  // Callers may pass no err, so the write reports into a local; a given err is set on success as
  // well.
  int e = 0;
  const bool written =
      WriteFileAtomically(fileName.empty() ? ExportFileName(app, ext) : fileName, content, e);
  if (err) *err = e;
  return written;
}

}  // namespace

std::string ExportFileName(const App& app, std::string_view ext) {
  std::string name = app.pf.Depots[app.pf.CurrentDepot].Name;
  // A "/" would act as a directory separator and a zero byte would cut the path short in system
  // calls. Depot "A/B" with ".csv" gives "d.A_B.csv".
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return ProgramDir() + "d." + Cp850ToUtf8(name) + std::string(ext);
}

void ExportASCII(App& app) { SaveFromMenu(app, ".txt", AsciiReport(app.pf), "ExportASCII"); }

void ExportHTML(App& app) { SaveFromMenu(app, ".html", HtmlPage(app.pf), "ExportHTML"); }

void ExportCSV(App& app) { SaveFromMenu(app, ".csv", CsvTable(app.pf), "ExportCSV"); }

void ExportSQL(App& app, bool discreet) {
  SaveFromMenu(app, ".Sql", SqlScript(app.pf, discreet, Today()), "ExportSQL");
}

bool ExportListe(App& app, const std::string& fileName, int* err) {
  return WriteNamed(app, fileName, ".Liste", ListeText(app.pf, Now()), err);
}

bool ExportSMS(App& app, const std::string& fileName, int* err) {
  return WriteNamed(app, fileName, ".SMS", SmsList(app.pf), err);
}

void ExportMenu(App& app) {
  const std::vector<std::string> entries = {
      "A^SCII Textfile",
      "H^TML File",
      "L^iste",
      "I^mport File",
      "Im^port File diskret (St\x81" "ck=1, Kaufkurs=Kurs)",
      "C^SV (z.B. StarCalc Import)",
  };
  switch (Menu(app.con, app.cfg, 50, 8, "[Kurse exportieren]", entries)) {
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
    // No export runs here, so the menu window has to be closed in this branch.
    default:  // Esc
      app.con.CloseWindow();
      break;
  }
}

}  // namespace zintra
