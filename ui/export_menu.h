// The export menu of the main screen (key E) and the exports it runs.
#pragma once

namespace zintra {

struct Session;

// The menu window; runs one export or returns on Esc.
void ExportMenu(Session& app);

// Called from the menu: write the file, close the menu window, show the saved message.
void ExportASCII(Session& app);
void ExportHTML(Session& app);
void ExportCSV(Session& app);
void ExportSQL(Session& app, bool discreet);
void ExportXLSX(Session& app);

}  // namespace zintra
