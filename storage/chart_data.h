// The quotes of a chart in one statement, reduced on the server to one row
// per holding and bucket (day, week or month): the bucket's last quote and
// its highest and lowest.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "portfolio/chart_model.h"

namespace zintra {

class Database;
struct Portfolio;

// The buckets of one holding's quotes in [from, to), in time order.
std::vector<ChartPoint> LoadHoldingChart(Database& db, int32_t aktieId, double from, double to,
                                         ChartBucket bucket);
// The buckets of every holding of the holdings table, by holding and time:
// only the last quote of each (high and low are those of the last quote).
std::vector<HoldingPoint> LoadDepotChart(Database& db, const Portfolio& pf, double from, double to,
                                         ChartBucket bucket);

// The day buckets of every holding of the table in [from, to), by AktieID.
ChartPointsById LoadSparklines(Database& db, const Portfolio& pf, double from, double to);

// The statement of a holding's chart, for the holdings the condition selects.
std::string ChartDataSql(const std::string& holdings, double from, double to, ChartBucket bucket);
// The cheaper one of the depot's chart and the sparklines: each bucket's last
// quote, found by a grouping on the time index alone (no row read); of quotes
// of the same second the one with the greatest KursID comes last, and a
// bucket whose last quote has no price is left out.
std::string LastInBucketSql(const std::string& holdings, double from, double to, ChartBucket bucket);

}  // namespace zintra
