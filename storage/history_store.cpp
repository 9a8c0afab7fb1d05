/*
 * Inserts the missing days of one holding's history. Days before today are picked first; their
 * span limits the query for days already stored, and the rest go out in batched inserts. Query and
 * inserts share one transaction, and days are compared as whole day numbers on both sides.
 */
#include "storage/history_store.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>

#include "base/dates.h"
#include "portfolio/model.h"
#include "storage/database.h"
#include "storage/quote_import.h"

namespace zintra {

namespace {

// The calendar days of the holding that already have a row, in [from, to).
std::unordered_set<long> StoredDays(Database& db, int32_t aktieId, double from, double to) {
  // Counting from 1899-12-30 gives the same day number as the floor of a zeit value, which
  // StoreHistory looks up in this set.
  db.ExecSql("select distinct to_days(AktKursZeit) - to_days('1899-12-30') as Tag from kurs where AktieID = " +
             SqlInt(aktieId) + " and " + TimeRangeSql("AktKursZeit", from, to));
  db.FetchResult();
  std::unordered_set<long> days;
  for (; !db.AtEnd(); db.NextRow()) days.insert(static_cast<long>(db.FieldInt("Tag")));
  return days;
}

// NaN, zero and negative volumes become 0; 3000000000 is capped at 2147483647 to fit the column
// type.
int32_t VolumeColumn(double volume) {
  if (!(volume > 0)) return 0;
  return static_cast<int32_t>(std::min(std::llround(volume), static_cast<long long>(INT32_MAX)));
}

void SetQuote(TAktie& row, const HistoryDay& day) {
  row.AktKursZeit = day.zeit;
  row.AktKurs = day.kurs;
  row.Vortag = day.vortag;
  row.TagHoch = day.hoch;
  row.TagTief = day.tief;
  row.HandelsVolumen = VolumeColumn(day.volumen);
  row.Faktor = day.faktor;
}

}  // namespace

int StoreHistory(Database& db, int32_t aktieId, const std::vector<HistoryDay>& days) {
  const double today = Today();
  std::vector<const HistoryDay*> wanted;
  for (const HistoryDay& day : days)
    if (day.zeit < today) wanted.push_back(&day);
  if (wanted.empty()) return 0;
  auto [first, last] = std::minmax_element(wanted.begin(), wanted.end(),
                                           [](auto* a, auto* b) { return a->zeit < b->zeit; });
  // The upper bound is exclusive, hence the extra day: the last day is covered up to midnight.
  const double from = std::floor((*first)->zeit), to = std::floor((*last)->zeit) + 1;
  int stored = 0;
  InTransactionOnce(db, [&] {
    // Reset inside the body, so the count covers just the run that starts here.
    stored = 0;
    const std::unordered_set<long> taken = StoredDays(db, aktieId, from, to);
    std::unordered_set<long> added;
    TAktie row;
    row.AktieID = aktieId;
    std::string values;
    int rows = 0;
    auto flush = [&] {
      if (rows == 0) return;
      db.ExecSql("insert into kurs values " + values);
      values.clear();
      rows = 0;
    };
    for (const HistoryDay* day : wanted) {
      const long key = static_cast<long>(std::floor(day->zeit));
      // Skips days with a row and repeats within the input; the first entry of a day wins.
      if (taken.count(key) || !added.insert(key).second) continue;
      SetQuote(row, *day);
      if (rows > 0) values += ',';
      values += KursRowValues(row);
      ++stored;
      if (++rows == kHistoryBatchRows) flush();
    }
    // Sends the last, partly filled batch; flush does nothing when no rows are pending.
    flush();
  });
  return stored;
}

}  // namespace zintra
