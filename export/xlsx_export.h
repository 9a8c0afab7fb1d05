// The depot list as a spreadsheet: typed numbers, dates as date cells, the
// currency of each holding, a frozen header row and the totals row below.
#pragma once
#include <string>

namespace zintra {

struct Portfolio;

// Writes the workbook of the table, in its current order, to path (direct,
// not atomic). False with a German message in *err.
bool WriteXlsxWorkbook(const std::string& path, const Portfolio& pf, std::string* err);

// Writes the workbook as the export file of the current depot in dir
// (ExportFileName with ".xlsx"), built aside and renamed over the old one.
// False with the cause in *err (the caller names the file).
bool ExportXlsx(const std::string& dir, const Portfolio& pf, std::string* err);

}  // namespace zintra
