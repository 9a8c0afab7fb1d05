/*
 * Hands the application's database and holdings table to the quote import.
 */
#include "portfolio/store_quotes.h"

#include "core/app.h"
#include "storage/quote_import.h"

namespace zintra {

void StoreKurse(App& app) { StoreQuoteImport(app.db, app.pf); }

}  // namespace zintra
