// Loading the holdings table from the database.
#pragma once

namespace zintra {

struct App;

// n = 1..9: that depot with the quotes of ShownDay, highs, lows and MinDate;
// n = 0: the holdings of every depot without quote data.
void LoadAktien(App& app, int n);

}  // namespace zintra
