/*
 * Stores quotes through StoreKurse, then links source and fetch time to the resulting kurs rows by
 * KursID, and reads that origin back for one quote. Both directions find the kurs row by holding
 * and quote time.
 */
#include "storage/source_quotes.h"

#include <unordered_map>

#include "portfolio/model.h"
#include "portfolio/sql_text.h"
#include "storage/database.h"
#include "storage/quote_import.h"

namespace zintra {

namespace {

// "select 17 as AktieID, '2027-01-04 17:35:00' as Zeit, 'yahoo' as Quelle, … union all select …"
std::string OriginRows(const Portfolio& pf, const std::vector<SourcedQuote>& sourced) {
  std::unordered_map<int32_t, const TAktie*> byId;
  for (int i = 1; i <= pf.AktienAnzahl; ++i) byId.emplace(pf.Aktien[i].AktieID, &pf.Aktien[i]);
  std::string rows;
  for (const SourcedQuote& q : sourced) {
    // An entry whose holding is not in pf is dropped; if none is left, the empty result tells the
    // caller to skip the insert.
    const auto a = byId.find(q.aktieId);
    if (a == byId.end()) continue;
    rows += std::string(rows.empty() ? "select " : " union all select ") + SqlInt(q.aktieId) +
            " as AktieID, " + SqlDateTime(a->second->AktKursZeit) + " as Zeit, " + SqlQuote(q.source) +
            " as Quelle, " + SqlDateTime(q.fetched) + " as Abruf";
  }
  return rows;
}

}  // namespace

void StoreSourcedQuotes(Database& db, const Portfolio& pf, const std::vector<SourcedQuote>& sourced) {
  // Runs first because the insert below joins to the kurs rows it writes; a quote it skipped gets
  // no origin unless a row of that exact time exists.
  StoreKurse(db, pf);
  const std::string rows = OriginRows(pf, sourced);
  if (rows.empty()) return;
  db.EnsureOwnTable(Database::OwnTable::kKursquelle);
  // One statement: the rows just stored are those at the answer's time.
  InTransaction(db, [&] {
    db.ExecSql("insert ignore into kursquelle (KursID, Quelle, Abruf) select k.KursID, v.Quelle, v.Abruf from (" +
               rows + ") v join kurs k on k.AktieID = v.AktieID and k.AktKursZeit = v.Zeit");
  });
}

std::optional<QuoteOrigin> QuoteOriginOf(Database& db, int32_t aktieId, double zeit) {
  constexpr int kNoSuchTable = 1146;
  try {
    // The inner join passes over quotes without an origin; among several of the same second, the
    // greatest KursID wins.
    db.ExecSql("select q.Quelle, q.Abruf from kurs k join kursquelle q on q.KursID = k.KursID where k.AktieID = " +
               SqlInt(aktieId) + " and k.AktKursZeit = " + SqlDateTime(zeit) + " order by k.KursID desc limit 1");
  } catch (const DbError& e) {
    // A database that never stored a downloaded quote has no table of origins yet.
    if (e.number() == kNoSuchTable) return std::nullopt;
    // Other database errors reach the caller, so they are not mistaken for a missing origin.
    throw;
  }
  db.FetchResult();
  if (db.AtEnd()) return std::nullopt;
  return QuoteOrigin{db.FieldText("Quelle").value_or(""), db.FieldDateTime("Abruf")};
}

}  // namespace zintra
