// The recorded history answers of tests/fixtures/history and the shapes of
// their sources.
#pragma once
#include <string>

#include "quotes/history_answers.h"

namespace zintra::test {

std::string HistoryFixture(const std::string& name);
// The portal's chart history: parallel arrays, Unix times, the offset in meta.
HistoryShape ChartShape();
// The ECB data API's daily CSV: one rate per day, the factor its reciprocal.
HistoryShape EcbShape();
// EODHD's end-of-day CSV.
HistoryShape EodhdShape();

}  // namespace zintra::test
