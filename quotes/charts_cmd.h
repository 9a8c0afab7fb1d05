// The chart download command file "Charts.Cmd": one wget line per security
// with a symbol, saving a one-year chart image into the "Charts" directory.
#pragma once
#include <string>

namespace zintra {

struct TConfig;
struct Portfolio;

// Writes ProgramDir() + "Charts.Cmd" for the table of every depot's holdings
// in symbol and exchange order; a failure is logged (err = errno).
bool WriteChartsCmdFile(const TConfig& cfg, const Portfolio& all, int& err);

// The file's text for the table, which must be in symbol and exchange order.
std::string BuildChartsCmd(const TConfig& cfg, const Portfolio& pf);

}  // namespace zintra
