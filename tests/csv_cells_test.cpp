/*
 * Pins how CSV text is cut into lines and a line into cells, comparing whole results.
 */
#include "quotes/csv_cells.h"

#include <gtest/gtest.h>

namespace zintra {
namespace {

// An unclosed quote runs to the end of the line, blanks around an unquoted cell stay, and an empty
// line still gives one empty cell.
TEST(CsvCells, QuotedSeparatorsAndDoubledQuotes) {
  const struct {
    const char* line;
    char separator;
    std::vector<std::string> cells;
  } cases[] = {
      {"a,b,,c", ',', {"a", "b", "", "c"}},
      {"\"1,5\";\"Sa \"\"x\"\"\"; 2 ", ';', {"1,5", "Sa \"x\"", " 2 "}},
      {"\"offen,bis zum Ende", ',', {"offen,bis zum Ende"}},
      {"", ',', {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvCells(c.line, c.separator), c.cells) << c.line;
}

TEST(CsvLines, WithoutLineEndsAndEmptyLines) {
  EXPECT_EQ(CsvLines("Datum,Kurs\r\n\r\n2027-01-04,1.5\n2027-01-05,1.6"),
            (std::vector<std::string_view>{"Datum,Kurs", "2027-01-04,1.5", "2027-01-05,1.6"}));
  EXPECT_TRUE(CsvLines("\n\r\n").empty());
}

}  // namespace
}  // namespace zintra
