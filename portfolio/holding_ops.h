// Operations on the selected holding of the main list besides buying,
// editing and selling: delete, move or copy to another depot, share split.
#pragma once

namespace zintra {

struct App;
struct MainView;
struct TAktie;

// "[Aktie löschen]": true when the user answers J.
bool ConfirmDeleteAktie(App& app, int pos);
// Deletes the holding's row (its quotes stay), removes it from Aktien and
// rewrites the download command file, which reloads the current depot.
void DeleteAktie(App& app, int pos);
// Lets the user pick the target depot; true when the holding was moved or copied.
bool MoveCopyAktie(App& app, int pos, bool move);

// Split factor of "a zu b" (a new shares per b existing ones): a / b + 1.
// False for a ratio that cannot be applied (a 0 in either number, or a factor
// that is not positive).
bool SplitFactor(long long a, long long b, double& factor);
// Applies a split factor to the holding in memory.
void ApplySplit(TAktie& a, double factor);
// "[Aktien-Split]": asks for the ratio and, when confirmed, applies it to the
// holding in memory and redraws the list from its first holding.
void SplitAktie(App& app, int pos, MainView& view);

}  // namespace zintra
