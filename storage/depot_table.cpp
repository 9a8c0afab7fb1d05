/*
 * Replaces the depot names by a delete and one multi-row insert, and removes a depot's holdings
 * together with their quotes through a multi-table delete.
 */
#include "storage/depot_table.h"

#include <string>

#include "portfolio/database.h"
#include "portfolio/model.h"

namespace zintra {

void SaveDepotTable(Database& db, const Portfolio& pf) {
  std::string rows;
  for (int k = 1; k <= kMaxDepots; ++k)
    rows +=
        std::string(k > 1 ? "," : "") + "(0," + SqlInt(k) + "," + SqlQuote(pf.Depots[k].Name) + ")";
  InTransaction(db, [&] {
    db.ExecSql("delete from depot");
    // The rows get ascending keys in slot order.
    db.ExecSql("insert into depot values " + rows);
  });
}

void DeleteDepotRows(Database& db, int n) {
  // The left join also catches holdings without quotes; an inner join would leave their aktie rows
  // behind.
  db.ExecSql(
      "delete a, k from aktie a left join kurs k on k.AktieID = a.AktieID where a.DepotID = " +
      SqlInt(n));
}

}  // namespace zintra
