/*
 * Splits a CSV text in two steps, first the body at line feeds, then a line at the separators
 * outside quotes. Because lines are cut first, a quoted cell cannot run over two lines. The lines
 * are views into the body, which must outlive them.
 */
#include "quotes/csv_cells.h"

namespace zintra {

std::vector<std::string_view> CsvLines(std::string_view body) {
  std::vector<std::string_view> lines;
  while (!body.empty()) {
    const size_t end = body.find('\n');
    std::string_view line = body.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    body.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> CsvCells(std::string_view line, char separator) {
  // One cell from the start: an empty line has one empty cell, and "a;" split at ";" has two.
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
      cells.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == separator && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

}  // namespace zintra
