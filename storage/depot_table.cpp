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
    db.ExecSql("insert into depot values (0,1,'Standard')");
    return;
  }
  // Row k is depot k; rows beyond the nine slots are left alone.
  for (int k = 1; k <= kMaxDepots && !db.AtEnd(); ++k, db.NextRow())
    pf.Depots[k].Name = pf.SavedDepotNames[k] = Cut(db.FieldText("Name").value_or(""), kLenDepotName);
}

void SaveDepots(Database& db, Portfolio& pf) {
  InTransaction(db, [&] {
    const std::vector<DepotRow> rows = LockDepotRows(db);
    long long next = rows.empty() ? 0 : rows.back().nummer;
    // Changed slots update their row; slots without a row get one, so the
    // table keeps its nine rows. Every other row stays as it is.
    std::string values;
    for (int k = 1; k <= kMaxDepots; ++k) {
      const std::string& name = pf.Depots[k].Name;
      const bool hasRow = k <= static_cast<int>(rows.size());
      if (hasRow && name == pf.SavedDepotNames[k]) continue;
      const DepotRow row = hasRow ? rows[k - 1] : DepotRow{0, ++next};
      values += std::string(values.empty() ? "" : ",") + "(" + SqlInt(row.id) + "," + SqlInt(row.nummer) +
                "," + SqlQuote(name) + ")";
    }
    if (!values.empty())
      db.ExecSql("insert into depot values " + values + " on duplicate key update Name = values(Name)");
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
