// Dialogs on the selected holding of the main list besides buying, editing
// and selling: delete, move or copy to another depot, share split.
#pragma once

namespace zintra {

struct Session;
struct MainView;
struct TAktie;

// "[Aktie löschen]": true when the user answers J.
bool ConfirmDeleteAktie(Session& app, int pos);
// Deletes the holding's row (its quotes stay), removes it from Aktien and
// rewrites the download command file, which reloads the current depot.
void DeleteAktie(Session& app, int pos);
// Lets the user pick the target depot; true when the holding was moved or copied.
bool MoveCopyAktie(Session& app, int pos, bool move);

// "[Aktien-Split]": asks for the ratio and, when confirmed, applies it to the
// holding in memory and redraws the list from its first holding.
void SplitAktie(Session& app, int pos, MainView& view);

}  // namespace zintra
