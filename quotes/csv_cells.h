// A CSV answer split into its lines and a line into its cells: a cell in
// double quotes may hold the separator, and "" stands for a quote.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zintra {

// The lines without their ends (LF or CR LF); empty lines are left out.
std::vector<std::string_view> CsvLines(std::string_view body);
// The cells as written, blanks kept.
std::vector<std::string> CsvCells(std::string_view line, char separator);

}  // namespace zintra
