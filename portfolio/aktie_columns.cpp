/*
 * Writes one holding as SQL values and joins them into an insert statement. AktieColumnValues
 * pairs column names with finished SQL text, and the number function passed in decides how prices,
 * fees and the other real figures are written. FullNumber is such a function and treats every
 * column alike.
 */
#include "portfolio/aktie_columns.h"

#include "portfolio/model.h"
#include "portfolio/sql_text.h"

namespace zintra {

std::string FullNumber(AktieNumber, double value) { return SqlReal(value); }

// The depot comes from the parameter; a.DepotID is not used.
std::vector<std::pair<const char*, std::string>> AktieColumnValues(const TAktie& a, int depot,
                                                                    AktieNumberText number) {
  return {
      {"DepotID", SqlInt(depot)},
      {"WKN", SqlQuote(a.WKN)},
      {"Symbol", SqlQuote(a.Symbol)},
      {"Boerse", SqlQuote(a.Boerse)},
      {"Name", SqlQuote(a.Name)},
      {"KaufKurs", number(AktieNumber::KaufKurs, a.KaufKurs)},
      {"Waehrung", SqlQuote(a.Waehrung)},
      {"Faktor", number(AktieNumber::Faktor, a.Faktor)},
      {"Stueck", number(AktieNumber::Stueck, a.Stueck)},
      {"KaufDatum", SqlDate(a.KaufDatum)},
      {"Gebuehr1", number(AktieNumber::Gebuehr1, a.Gebuehr1)},
      {"Gebuehr2", number(AktieNumber::Gebuehr2, a.Gebuehr2)},
      {"Gebuehr3", number(AktieNumber::Gebuehr3, a.Gebuehr3)},
      {"Dividende", number(AktieNumber::Dividende, a.Dividende)},
      {"Beobachten", SqlInt(a.Beobachten)},
  };
}

std::string AktieInsertSql(const TAktie& a, int depot, AktieNumberText number) {
  // No column names are written, so the order of the list must match the table. The 0 fills the
  // column ahead of DepotID: depot 2 starts "(0,2,".
  std::string sql = "insert into aktie values (0";
  for (const auto& [name, value] : AktieColumnValues(a, depot, number)) sql += "," + value;
  return sql + ")";
}

}  // namespace zintra
