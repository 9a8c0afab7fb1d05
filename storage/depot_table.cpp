#include "storage/depot_table.h"

#include "base/text.h"
#include "portfolio/model.h"
#include "storage/database.h"
#include "storage/load.h"

namespace zintra {

void LoadDepots(Database& db, Portfolio& pf) {
  for (int k = 1; k <= kMaxDepots; ++k) pf.Depots[k] = TDepot{k, ""};
  db.ExecSql("select * from depot order by nummer");
  db.FetchResult();
  if (db.RowCount() == 0) {
    pf.Depots[1].Name = "Standard";
    db.ExecSql("insert into depot values (0,1,'Standard')");
    return;
  }
  // Row k is depot k; rows beyond the nine slots are left alone.
  for (int k = 1; k <= kMaxDepots && !db.AtEnd(); ++k, db.NextRow())
    pf.Depots[k].Name = Cut(db.FieldText("Name").value_or(""), kLenDepotName);
}

void SaveDepots(Database& db, const Portfolio& pf) {
  InTransaction(db, [&] {
    db.ExecSql("delete from depot");
    for (int k = 1; k <= kMaxDepots; ++k)
      db.ExecSql("insert into depot values (0," + SqlInt(k) + "," + SqlQuote(pf.Depots[k].Name) + ")");
  });
}

void DeleteDepotHoldings(Database& db, Portfolio& pf, int n) {
  LoadAktien(db, pf, n);
  InTransaction(db, [&] {
    for (int i = 1; i <= pf.AktienAnzahl; ++i) {
      const std::string id = SqlInt(pf.Aktien[i].AktieID);
      db.ExecSql("delete from kurs where aktieid = " + id);
      db.ExecSql("delete from aktie where aktieid = " + id);
    }
  });
}

}  // namespace zintra
