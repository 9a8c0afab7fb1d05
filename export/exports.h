// Exports of the current depot into the program directory, and the export
// menu of the main screen (key E).
#pragma once
#include <string>
#include <string_view>

namespace zintra {

struct App;

// The menu window; runs one export or returns on Esc.
void ExportMenu(App& app);

// Called from the menu: write the file, close the menu window, show the saved message.
void ExportASCII(App& app);
void ExportHTML(App& app);
void ExportCSV(App& app);
void ExportSQL(App& app, bool discreet);

// Write the file only, no window and no message; an empty name means the
// default name. False when the file could not be written (*err = errno).
bool ExportListe(App& app, const std::string& fileName, int* err = nullptr);
bool ExportSMS(App& app, const std::string& fileName, int* err = nullptr);

// ProgramDir() + "d." + name of the current depot + ext, as a path on disk.
// A "/" in the depot name cannot lead out of the program directory.
std::string ExportFileName(const App& app, std::string_view ext);

}  // namespace zintra
