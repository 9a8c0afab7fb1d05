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
// The buckets of every holding of the holdings table, by holding and time.
std::vector<HoldingPoint> LoadDepotChart(Database& db, const Portfolio& pf, double from, double to,
                                         ChartBucket bucket);

// The day buckets of every holding of the table in [from, to), by AktieID.
ChartPointsById LoadSparklines(Database& db, const Portfolio& pf, double from, double to);

// The statement all three send, for the holdings the condition selects.
std::string ChartDataSql(const std::string& holdings, double from, double to, ChartBucket bucket);

}  // namespace zintra
