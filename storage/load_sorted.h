// A depot's holdings as the screens show them: loaded, then in the order in
// force.
#pragma once

namespace zintra {

class Database;
struct Portfolio;

// LoadAktien(depot), then SortAktien(order) (an order of SORTIEREN).
void LoadSorted(Database& db, Portfolio& pf, int depot, int order);

}  // namespace zintra
