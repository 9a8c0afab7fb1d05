// Key N of the main screen: fills the quote history of the selected holding
// or of the whole depot from the purchase dates or a day typed, with
// progress and Esc to stop.
#pragma once

namespace zintra {

struct Session;

// Asks for the holding at pos or the whole depot, then runs the backfill in
// the "[Kursverlauf nachladen]" window; Esc between two holdings stops,
// keeping what is stored. Says at the end what was stored and what failed
// (each failure also in the log). True when the depot should be loaded
// again (days were stored).
bool BackfillKey(Session& app, int pos);

}  // namespace zintra
