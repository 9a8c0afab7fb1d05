// The chart download command file "Charts.Cmd": one wget line per security
// with a symbol, saving a one-year chart image into the "Charts" directory.
#pragma once
#include <string>

#include "base/file_error.h"

namespace zintra {

struct TConfig;
struct Portfolio;

// Writes dir + "Charts.Cmd" for the table of every depot's holdings
// in symbol and exchange order.
bool WriteChartsCmdFile(const TConfig& cfg, const std::string& dir, const Portfolio& all, FileError* error);

// The file's text for the table, which must be in symbol and exchange order.
std::string BuildChartsCmd(const TConfig& cfg, const Portfolio& pf);

}  // namespace zintra
