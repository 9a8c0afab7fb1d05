// Quotes from the configured sources: stored through the quote store, each
// new row with the name of its source and the time it was fetched (table
// kursquelle).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zintra {

class Database;
struct Portfolio;

// A holding of the table whose fields hold a valid answer of `source`.
struct SourcedQuote {
  int32_t aktieId = 0;
  std::string source;  // CP850
  double fetched = 0;  // when the answer arrived
};

// Stores the quote fields of positions 1..AktienAnzahl with StoreKurse's
// rules (only newer quotes, one per day, none from the future), then names
// the source of each row that came from one of `sourced`. A row already
// stored at the same time keeps the source it had.
void StoreSourcedQuotes(Database& db, const Portfolio& pf, const std::vector<SourcedQuote>& sourced);

struct QuoteOrigin {
  std::string source;
  double fetched = 0;
};
// The source of the holding's quote of time `zeit` (the one shown); none for
// a quote typed or read from an old quote file. One statement.
std::optional<QuoteOrigin> QuoteOriginOf(Database& db, int32_t aktieId, double zeit);

}  // namespace zintra
