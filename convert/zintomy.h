// ZinToMy: turns the legacy files "Depot.zn" and "Depot.Dat" of a directory
// into the SQL script "MyZintra.Sql" that fills the tables depot and aktie.
#pragma once
#include <string>
#include <vector>

#include "convert/legacy_records.h"

namespace zintra {

constexpr int kZinToMyOk = 0;
// The script could not be written; an old script is left as it was.
constexpr int kZinToMyWriteFailed = 1;
// The script was written, but some legacy records or bytes were left out.
constexpr int kZinToMyLeftOut = 2;
// "Depot.Dat" is missing or no record of it could be read: no script.
constexpr int kZinToMyNoHoldings = 3;

struct ZinToMyRun {
  std::vector<std::string> lines;  // console lines, CP850
  int exitCode = kZinToMyOk;
};

// The whole script, one transaction, lines ended by CR LF, in CP850; the
// file holds it in UTF-8, which the standard client loads with its default
// character set.
std::string BuildScript(const DepotNameFile& depots, const HoldingFile& holdings);

// Reads the legacy files in `dir` (ending in "/") and replaces dir +
// "MyZintra.Sql", unless no holding could be read.
ZinToMyRun RunZinToMy(const std::string& dir);

}  // namespace zintra
