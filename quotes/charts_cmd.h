// The chart download command file "Charts.Cmd": one wget line per security
// with a symbol, saving a one-year chart image into the "Charts" directory.
#pragma once
#include <optional>
#include <string>

#include "base/safe_file.h"

namespace zintra {

struct TConfig;
struct Portfolio;

// Writes dir + "Charts.Cmd" for the table of every depot's holdings
// in symbol and exchange order.
std::optional<WriteFailure> WriteChartsCmdFile(const TConfig& cfg, const std::string& dir,
                                               const Portfolio& all);

// The file's text for the table, which must be in symbol and exchange order.
std::string BuildChartsCmd(const TConfig& cfg, const Portfolio& pf);

}  // namespace zintra
