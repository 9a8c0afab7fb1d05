#include "export/exports.h"

#include "console/cp850.h"
#include "console/helpers.h"
#include "core/app.h"
#include "core/safe_file.h"
#include "export/export_formats.h"

namespace zintra {

namespace {

// The file name as the user reads it on the screen and in the log.
std::string ShownName(const std::string& path) { return Utf8ToCp850IfUtf8(path); }

void ShowSaved(App& app, const std::string& path) {
  Console& con = app.con;
  con.OpenCenteredWindow(75, 4, 0, app.cfg.COLORWARN, "");
  con.WriteCentered(2, "Datei \xAF" + ShownName(path) + "\xAE gespeichert", app.cfg.COLORWARN);
  con.PauseMessage();
  con.CloseWindow();
}

void ShowWriteError(App& app, const char* operation, const std::string& path, int err) {
  Console& con = app.con;
  con.OpenCenteredWindow(75, 6, 0, app.cfg.COLORWARN, "[Fehler]");
  con.WriteCentered(2, ShownName(path), app.cfg.COLORWARN);
  con.WriteAt(2, 3, OsMessage(err), app.cfg.COLORWARNHI);
  WriteLog(std::string(operation) + " rc:" + std::to_string(err) + " - " + OsMessage(err));
  con.ErrorBeep();
  con.WaitKey();
  con.CloseWindow();
}

// The frame of the exports chosen in the menu: write, close the menu, tell
// the user. errorOperation names the export in the error box and the log;
// without it a failure closes the menu and shows nothing.
void SaveFromMenu(App& app, std::string_view ext, const std::string& content,
                  const char* errorOperation) {
  const std::string path = ExportFileName(app, ext);
  int err = 0;
  const bool written = WriteFileAtomically(path, content, err);
  app.con.CloseWindow();
  if (written)
    ShowSaved(app, path);
  else if (errorOperation)
    ShowWriteError(app, errorOperation, path, err);
}

bool WriteNamed(App& app, const std::string& fileName, std::string_view ext,
                const std::string& content, int* err) {
  int e = 0;
  const bool written =
      WriteFileAtomically(fileName.empty() ? ExportFileName(app, ext) : fileName, content, e);
  if (err) *err = e;
  return written;
}

}  // namespace

std::string ExportFileName(const App& app, std::string_view ext) {
  std::string name = app.pf.Depots[app.pf.CurrentDepot].Name;
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return ProgramDir() + "d." + Cp850ToUtf8(name) + std::string(ext);
}

void ExportASCII(App& app) { SaveFromMenu(app, ".txt", AsciiReport(app.pf), nullptr); }

void ExportHTML(App& app) { SaveFromMenu(app, ".html", HtmlPage(app.pf), nullptr); }

void ExportCSV(App& app) { SaveFromMenu(app, ".csv", CsvTable(app.pf), "ExportCSV"); }

void ExportSQL(App& app, bool discreet) {
  SaveFromMenu(app, ".Sql", SqlScript(app.pf, discreet, Today()), nullptr);
}

bool ExportListe(App& app, const std::string& fileName, int* err) {
  return WriteNamed(app, fileName, ".Liste", ListeText(app.pf, Now()), err);
}

bool ExportSMS(App& app, const std::string& fileName, int* err) {
  return WriteNamed(app, fileName, ".SMS", SmsList(app.pf), err);
}

void ExportMenu(App& app) {
  static const char* const kEntries[] = {
      "A^SCII Textfile",
      "H^TML File",
      "L^iste",
      "I^mport File",
      "Im^port File diskret (St\x81" "ck=1, Kaufkurs=Kurs)",
      "C^SV (z.B. StarCalc Import)",
      "E^s^c^ - zur\x81" "ck",
  };
  Console& con = app.con;
  con.OpenCenteredWindow(50, 8, 0, app.cfg.COLORKAUFEN, "[Kurse exportieren]");
  con.SetTextColor(app.cfg.COLORKAUFEN);
  int row = 1;
  for (const char* entry : kEntries) con.WriteHot(2, row++, entry, app.cfg.COLORKAUFENHI);
  while (true) {
    const Key key = con.ReadKey();
    if (key.extended()) continue;
    switch (AsciiUpper(static_cast<char>(key.ch))) {
      case 'A':
        ExportASCII(app);
        return;
      case 'H':
        ExportHTML(app);
        return;
      case 'L': {
        const bool written = ExportListe(app, "");
        con.CloseWindow();
        // Only a file that was written is announced as saved.
        if (written) ShowSaved(app, ExportFileName(app, ".Liste"));
        return;
      }
      case 'I':
        ExportSQL(app, false);
        return;
      case 'M':
        ExportSQL(app, true);
        return;
      case 'C':
        ExportCSV(app);
        return;
      case keys::kEsc:
        con.CloseWindow();
        return;
      default:
        break;
    }
  }
}

}  // namespace zintra
