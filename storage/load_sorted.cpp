/*
 * Fills the table from the database first, then sorts it in place.
 */
#include "storage/load_sorted.h"

#include "portfolio/sort_orders.h"
#include "storage/load.h"

namespace zintra {

void LoadSorted(Database& db, Portfolio& pf, int depot, int order) {
  LoadAktien(db, pf, depot);
  SortAktien(pf, order);
}

}  // namespace zintra
