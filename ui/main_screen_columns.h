// The columns of the main list, one row each in screen order: the list's
// cells and its header both come from this table. A new column is a row here.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zintra {

struct Session;
struct TAktie;
struct TConfig;

enum class Align { kLeft, kRight };

// What a column writes for one holding.
struct ListCell {
  std::string text;  // unpadded; the column aligns it
  double value = 0;  // the figure shown: one beyond the range of numbers shows as "*"
  uint8_t attr = 0;
  bool plot = false;  // text holds braille dots, one byte per cell (Cell::plot)
};

struct ListColumn {
  const char* title;  // CP850
  int width;          // cells up to the next column's first one
  int figure;         // cells a right-aligned text and its title take from the left
  Align align;
  ListCell (*write)(const Session& app, const TAktie& a);
  bool (*shown)(const TConfig& cfg) = nullptr;  // a column of a setting; none: always
};

bool ColumnShown(const ListColumn& column, const TConfig& cfg);

// Days of the sparkline column.
constexpr int kSparklineDays = 30;

// Left to right from the list window's first cell. On a narrow terminal the
// columns past the window's edge are left out and the last one shown is cut
// there; a wide one leaves the room right of the table blank.
std::span<const ListColumn> ListColumns();

// Where a column stands: its first cell counted from the list's first one,
// and its width. A field of the totals under a column is placed by it.
struct ColumnPlace {
  int offset;
  int width;
};
// The column of that title; a title not in the table is a fault of the caller.
ColumnPlace PlaceOf(std::string_view title);

// The titles of the columns shown, for the row above the list.
std::string ListHeader(const TConfig& cfg);

// The cell as its column shows it: a left-aligned text cut to the column, a
// right-aligned one padded to the figure's cells; see InColumn.
std::string ColumnText(const ListColumn& column, const ListCell& cell);

// A figure in its column of width cells. As it is when it fits; otherwise,
// as spreadsheets show it, a row of "*" filling the column between a blank
// on either side, so that no digit is lost unseen and the neighbours keep
// their place and stand apart. A value beyond the range of numbers (an
// overflowed sum) has no digits to show.
std::string InColumn(const std::string& figure, int width, double value = 0);

// COLORMINUS for a loss, COLORPLUS otherwise.
uint8_t SignColor(const TConfig& cfg, double v);

}  // namespace zintra
