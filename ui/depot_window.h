// The depot window: choose, name, create and delete depots.
#pragma once

namespace zintra {

struct Session;

// The depot window; returns CurrentDepot as it is when the window closes.
// The depot table is written as the window closes.
int SelectDepot(Session& app);
// The nine slots, into the window that is open.
void DrawDepotList(Session& app);
bool ConfirmDeleteDepot(Session& app, int n);

}  // namespace zintra
