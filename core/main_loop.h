// The key loop of the main screen: one key at a time, dispatched to its
// operation, then what changed is repainted. Returns on Alt-X.
#pragma once

namespace zintra {

struct App;

void MainLoop(App& app);
// The key help window (F1).
void ShowKeyHelp(App& app);
// The file-name window of the import (M); true when a file was imported.
bool ImportDialog(App& app);
// Moves ShownDay by n calendar days, keeping its time part.
void ShiftShownDay(App& app, int n);
// LoadAktien(CurrentDepot) and the order in force.
void ReloadDepot(App& app);

}  // namespace zintra
