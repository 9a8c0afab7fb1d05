// The key loop of the main screen: one key at a time, dispatched to its
// operation, then what changed is repainted. Returns on Alt-X.
#pragma once

namespace zintra {

struct Session;

void MainLoop(Session& app);
// Moves ShownDay by n calendar days, keeping its time part.
void ShiftShownDay(Session& app, int n);
// LoadSorted of CurrentDepot in the order in force.
void ReloadDepot(Session& app);

}  // namespace zintra
