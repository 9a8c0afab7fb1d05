/*
 * Reduces bars to one per calendar day and turns the days in the requested span into quote rows.
 * Prices and factors pass through the same per-day map, whose sorted keys give the output order
 * and the factor lookup.
 */
#include "storage/history_days.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/dates.h"

namespace zintra {

namespace {

// The last bar of each day with a close, by day.
std::map<double, HistoryBar> LastBarPerDay(const std::vector<HistoryBar>& bars) {
  std::map<double, HistoryBar> byDay;
  for (const HistoryBar& bar : bars) {
    // Written as a negation so that a NaN close is skipped too.
    if (!(bar.close > 0) || !std::isfinite(bar.close)) continue;
    byDay[std::floor(bar.day)] = bar;
  }
  return byDay;
}

// Day -> factor; the newest one on or before the day, else the oldest.
double FactorOn(const std::map<double, HistoryBar>& factors, double day) {
  if (factors.empty()) return 1;
  // With factors on days 10 and 20, day 15 takes 10's, day 20 its own, and day 5 falls back to
  // 10's.
  auto next = factors.upper_bound(day);
  if (next == factors.begin()) return next->second.close;
  return std::prev(next)->second.close;
}

}  // namespace

double HistoryStampTime() { return EncodeTime(17, 30, 0); }

std::vector<HistoryDay> HistoryDays(const std::vector<HistoryBar>& bars,
                                    const std::vector<HistoryBar>& factors, double from, double today) {
  const std::map<double, HistoryBar> byDay = LastBarPerDay(bars);
  const std::map<double, HistoryBar> factorByDay = LastBarPerDay(factors);
  std::vector<HistoryDay> days;
  double previousClose = 0;
  for (const auto& [day, bar] : byDay) {
    const double vortag = previousClose > 0 ? previousClose : bar.close;
    // Carried forward before the range check, so a day ahead of from still supplies the next
    // Vortag.
    previousClose = bar.close;
    if (day < std::floor(from) || day >= std::floor(today)) continue;
    days.push_back(HistoryDay{day + HistoryStampTime(), bar.close, vortag, bar.high, bar.low,
                              bar.volume, FactorOn(factorByDay, day)});
  }
  return days;
}

}  // namespace zintra
