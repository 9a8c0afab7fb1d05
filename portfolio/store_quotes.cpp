#include "portfolio/store_quotes.h"

#include "core/app.h"
#include "storage/quote_import.h"

namespace zintra {

void InsertKurs(App& app, int i) {
  app.db.ExecSql("insert into kurs values " + KursRowValues(app.pf.Aktien[i]));
}

void StoreKurse(App& app) { StoreQuoteImport(app.db, app.pf); }

}  // namespace zintra
