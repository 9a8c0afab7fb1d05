// The files of the legacy product for ZinToMy: "Depot.zn" with nine depot
// names and "Depot.Dat" with 500 holding records.
#pragma once
#include <string>

namespace zintra::bench {

// Writes both files into dir (ending in "/").
void WriteLegacyDepot(const std::string& dir);

}  // namespace zintra::bench
