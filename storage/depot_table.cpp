#include "storage/depot_table.h"

#include <vector>

#include "base/text.h"
#include "portfolio/model.h"
#include "storage/database.h"

namespace zintra {

namespace {

struct DepotRow {
  long long id = 0;
  long long nummer = 0;
};

// The rows in the order that gives row k to slot k.
constexpr const char* kDepotOrder = " order by nummer, ID";

std::vector<DepotRow> LockDepotRows(Database& db) {
  db.ExecSql(std::string("select ID, Nummer from depot") + kDepotOrder + " for update");
  db.FetchResult();
  std::vector<DepotRow> rows;
  for (; !db.AtEnd(); db.NextRow()) rows.push_back({db.FieldInt("ID"), db.FieldInt("Nummer")});
  return rows;
}

}  // namespace

void LoadDepots(Database& db, Portfolio& pf) {
  for (int k = 1; k <= kMaxDepots; ++k) {
    pf.Depots[k] = TDepot{k, ""};
    pf.SavedDepotNames[k].clear();
  }
  db.ExecSql(std::string("select * from depot") + kDepotOrder);
  db.FetchResult();
  if (db.RowCount() == 0) {
    pf.Depots[1].Name = pf.SavedDepotNames[1] = "Standard";
    InTransactionOnce(db, [&] { db.ExecSql("insert into depot values (0,1,'Standard')"); });
    return;
  }
  // Row k is depot k; rows beyond the nine slots are left alone.
  for (int k = 1; k <= kMaxDepots && !db.AtEnd(); ++k, db.NextRow())
    pf.Depots[k].Name = pf.SavedDepotNames[k] = Cut(db.FieldText("Name").value_or(""), kLenDepotName);
}

void SaveDepots(Database& db, Portfolio& pf) {
  InTransaction(db, [&] {
    const std::vector<DepotRow> rows = LockDepotRows(db);
    // Slot k's row carries number k. A renamed slot writes its row; a row
    // numbered otherwise gets its number alone (its name may hold what CP850
    // cannot); a slot without a row gets one, so the table keeps its nine
    // rows. Every other row stays as it is, also the rows beyond the ninth.
    std::string values, renumbered, ids;
    for (int k = 1; k <= kMaxDepots; ++k) {
      const std::string& name = pf.Depots[k].Name;
      const bool hasRow = k <= static_cast<int>(rows.size());
      const bool renamed = !hasRow || name != pf.SavedDepotNames[k];
      if (renamed) {
        values += std::string(values.empty() ? "" : ",") + "(" + SqlInt(hasRow ? rows[k - 1].id : 0) + "," +
                  SqlInt(k) + "," + SqlQuote(name) + ")";
      } else if (rows[k - 1].nummer != k) {
        renumbered += " when " + SqlInt(rows[k - 1].id) + " then " + SqlInt(k);
        ids += std::string(ids.empty() ? "" : ",") + SqlInt(rows[k - 1].id);
      }
    }
    if (!renumbered.empty())
      db.ExecSql("update depot set Nummer = case ID" + renumbered + " end where ID in (" + ids + ")");
    if (!values.empty())
      db.ExecSql("insert into depot values " + values +
                 " on duplicate key update Nummer = values(Nummer), Name = values(Name)");
  });
  for (int k = 1; k <= kMaxDepots; ++k) pf.SavedDepotNames[k] = pf.Depots[k].Name;
}

void DeleteDepotHoldings(Database& db, int n) {
  const std::string depot = SqlInt(n);
  InTransaction(db, [&] {
    db.ExecSql("delete k from kurs k join aktie a on k.AktieID = a.AktieID where a.DepotID = " + depot);
    db.ExecSql("delete from aktie where DepotID = " + depot);
  });
}

}  // namespace zintra
