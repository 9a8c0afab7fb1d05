// The chart download command file "Charts.Cmd": one wget line per security
// with a symbol, saving a one-year chart image into the "Charts" directory.
#pragma once
#include <string>

namespace zintra {

struct App;
struct TConfig;
struct Portfolio;

// Loads every depot's holdings, writes the file (a failure is shown in an
// error window and logged), then loads and sorts the current depot again.
void WriteChartsCmd(App& app);

// The file's text for the table, which must be in symbol and exchange order.
std::string BuildChartsCmd(const TConfig& cfg, const Portfolio& pf);

}  // namespace zintra
