// The days a backfill stores: a source's bars turned into one quote per
// trading day, before today.
#pragma once
#include <string>
#include <vector>

#include "portfolio/history_bar.h"

namespace zintra {

// One day's quote row: the time it is stamped with (the day and the close
// stamp) and the figures of the kurs row.
struct HistoryDay {
  double zeit = 0;
  double kurs = 0, vortag = 0, hoch = 0, tief = 0, volumen = 0;
  double faktor = 1;
};

// The time of day a backfilled quote is stamped with: the close of a German
// trading day, well before midnight, so a row never reaches into the next day.
double HistoryStampTime();

// The days from `from` up to the day before `today`, in order: of several
// bars on one day the last counts; bars without a close are left out; the
// previous bar's close (also one before `from`) is the day's Vortag, the
// first bar's own close where none came before. factors: the day's value of
// one unit of the holding's currency in EUR (each day takes the newest
// factor on or before it, else the oldest); empty for a holding in EUR
// (factor 1).
std::vector<HistoryDay> HistoryDays(const std::vector<HistoryBar>& bars,
                                    const std::vector<HistoryBar>& factors, double from, double today);

}  // namespace zintra
