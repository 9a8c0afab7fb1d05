// Storing a backfilled history: only days without a quote row, in one
// transaction per holding and a number of statements that grows with the
// batch size, not with the days.
#pragma once
#include <cstdint>
#include <vector>

#include "storage/history_days.h"

namespace zintra {

class Database;

// Rows per insert statement (about 400 KB): a history of up to about 19
// years of trading days is one statement.
inline constexpr int kHistoryBatchRows = 5000;

// Stores the days of holding aktieId whose calendar day has no kurs row yet
// and that lie before today; a stored row is never replaced. Returns the
// number of days stored. All or nothing: a failed statement (DbError)
// leaves the history as it was.
int StoreHistory(Database& db, int32_t aktieId, const std::vector<HistoryDay>& days);

}  // namespace zintra
