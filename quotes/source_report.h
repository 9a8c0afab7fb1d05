// What a download run over the quote sources tells the user and what it
// leaves for the next run: one line per source, and each source's state.
#pragma once
#include <string>
#include <vector>

#include "quotes/source_keys.h"
#include "quotes/source_results.h"
#include "quotes/source_state.h"

namespace zintra {

// "Kurse yahoo: 41 ok, 2 fehlgeschlagen (»SAP.F: HTTP 404 – No data found, symbol may be delisted«)",
// "Kurse eodhd: ohne Schlüssel übergangen", in the order of the sources' names (CP850).
std::vector<std::string> SourceRunLines(const SourcePlan& plan, const SourceRun& run);

// "Format geändert? (Feld KURS fehlt (/chart/result/0/meta/regularMarketPrice))" when most
// answers of the source failed alike for a missing field; empty otherwise.
std::string FormatNote(const SourceCounts& counts);

// The sources window's text: per source its last success, the counts of
// its last run, its first failure and what it said of the format, keys masked (CP850).
std::vector<std::string> SourceOverviewLines(const QuoteSources& qs, const SourceStates& states,
                                             const SourceKeys& keys, double now);

// The run's counts, first failure, budget, success time and rest go into states.
void UpdateSourceStates(SourceStates& states, const SourceRun& run, double now);

}  // namespace zintra
