// The shapes of the history sources the tests and the benchmark read:
// where the times, prices and the zone stand in their answers.
#pragma once
#include "quotes/history_answers.h"

namespace zintra::test {

// The portal's chart history: parallel arrays, Unix times, the offset in meta.
HistoryShape ChartShape();
// The ECB data API's daily CSV: one rate per day, the factor its reciprocal.
HistoryShape EcbShape();
// EODHD's end-of-day CSV.
HistoryShape EodhdShape();

}  // namespace zintra::test
