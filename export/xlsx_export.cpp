/*
 * Turns the holdings table into a one-sheet workbook with libxlsxwriter and stores it as an export
 * file. WriteXlsxWorkbook writes the header, one row per table position and the totals; the cell
 * writers share one Formats set that belongs to the workbook. ExportXlsx has it built in a
 * ScratchDir, reads the finished file back into memory and passes the bytes to
 * WriteFileAtomically, so the target name is touched only once the workbook is complete.
 */
#include "export/xlsx_export.h"

#include <stdlib.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/cp850.h"
#include "base/files.h"
#include "base/safe_file.h"
#include "export/export_files.h"
#include "portfolio/figures.h"
#include "portfolio/model.h"

namespace zintra {

namespace {

// Number formats are stored in the neutral form; the spreadsheet shows them
// in the reader's locale.
constexpr const char* kDateFormat = "dd.mm.yyyy";
constexpr const char* kDateTimeFormat = "dd.mm.yyyy hh:mm";
// At least two decimals and at most four: 12.5 shows as 12.50, 1.2345 in full.
constexpr const char* kPriceFormat = "#,##0.00##";
constexpr const char* kMoneyFormat = "#,##0.00";
constexpr const char* kCountFormat = "#,##0.####";
// Sections for positive, negative and zero. The figures are already percentages and the code has
// no "%", which would multiply by 100: 5.25 shows as +5.25.
constexpr const char* kPercentFormat = "+0.00;-0.00;0.00";

// The pointers belong to the workbook and end with workbook_close; the struct frees nothing.
struct Formats {
  lxw_format* header;
  lxw_format* date;
  lxw_format* dateTime;
  lxw_format* price;
  lxw_format* money;
  lxw_format* count;
  lxw_format* percent;
  lxw_format* totalLabel;
  lxw_format* totalMoney;
  lxw_format* totalPercent;
};

lxw_format* NumberFormat(lxw_workbook* wb, const char* code, bool bold = false) {
  lxw_format* f = workbook_add_format(wb);
  format_set_num_format(f, code);
  if (bold) format_set_bold(f);
  return f;
}

Formats AddFormats(lxw_workbook* wb) {
  Formats f;
  f.header = workbook_add_format(wb);
  format_set_bold(f.header);
  format_set_bottom(f.header, LXW_BORDER_THIN);
  f.date = NumberFormat(wb, kDateFormat);
  f.dateTime = NumberFormat(wb, kDateTimeFormat);
  f.price = NumberFormat(wb, kPriceFormat);
  f.money = NumberFormat(wb, kMoneyFormat);
  f.count = NumberFormat(wb, kCountFormat);
  f.percent = NumberFormat(wb, kPercentFormat);
  f.totalLabel = workbook_add_format(wb);
  format_set_bold(f.totalLabel);
  f.totalMoney = NumberFormat(wb, kMoneyFormat, true);
  f.totalPercent = NumberFormat(wb, kPercentFormat, true);
  return f;
}

// The values are the sheet's zero-based column numbers and the index into kHeads, so both must
// keep the same order; kColumnCount stays last.
enum Column : lxw_col_t {
  kName, kWkn, kBoerse, kWaehrung, kStueck, kKaufDatum, kKaufKurs, kKurs, kKursZeit, kVortag,
  kVortagProzent, kKaufwert, kWert, kGewinn, kGewinnProzent, kColumnCount
};

struct ColumnHead {
  const char* title;  // CP850, as every text of the program
  double width;
};

// "St\x81" and "ck" are separate literals because "c" is a hex digit and would be taken into the
// escape.
constexpr ColumnHead kHeads[kColumnCount] = {
    {"Name", 32},       {"WKN", 10},         {"B\x94rse", 7},    {"W\x84hrung", 9},
    {"St\x81" "ck", 10},      {"Kaufdatum", 11},   {"Kaufkurs", 11},   {"Kurs", 11},
    {"Kursdatum", 17},  {"Vortag", 11},      {"Vortag %", 10},   {"Kaufwert EUR", 14},
    {"Wert EUR", 14},   {"Gewinn EUR", 14},  {"Gewinn %", 10},
};

void WriteText(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const std::string& cp850,
               lxw_format* f = nullptr) {
  // The library expects UTF-8. An empty text writes no cell at all.
  if (!cp850.empty()) worksheet_write_string(ws, row, col, Cp850ToUtf8(cp850).c_str(), f);
}

// A date of 0 is no date: the cell stays empty.
void WriteDate(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, double day, lxw_format* f) {
  // The number goes in unchanged as the spreadsheet's day count, its fraction being the time:
  // 45292.5 shows as 01.01.2024 12:00 under kDateTimeFormat.
  if (day > 0) worksheet_write_number(ws, row, col, day, f);
}

void WriteHeader(lxw_worksheet* ws, const Formats& f) {
  for (lxw_col_t c = 0; c < kColumnCount; ++c) {
    WriteText(ws, 0, c, kHeads[c].title, f.header);
    worksheet_set_column(ws, c, c, kHeads[c].width, nullptr);
  }
  worksheet_freeze_panes(ws, 1, 0);
}

// Derived figures go in as plain values, not formulas, so editing a price in the spreadsheet does
// not change them.
void WriteHolding(lxw_worksheet* ws, lxw_row_t row, const TAktie& a, const Formats& f) {
  WriteText(ws, row, kName, a.Name);
  WriteText(ws, row, kWkn, a.WKN);
  WriteText(ws, row, kBoerse, a.Boerse);
  WriteText(ws, row, kWaehrung, a.Waehrung);
  worksheet_write_number(ws, row, kStueck, a.Stueck, f.count);
  WriteDate(ws, row, kKaufDatum, a.KaufDatum, f.date);
  worksheet_write_number(ws, row, kKaufKurs, a.KaufKurs, f.price);
  worksheet_write_number(ws, row, kKurs, a.AktKurs, f.price);
  WriteDate(ws, row, kKursZeit, a.AktKursZeit, f.dateTime);
  worksheet_write_number(ws, row, kVortag, a.Vortag, f.price);
  worksheet_write_number(ws, row, kVortagProzent, CalcAenderungVortag(a), f.percent);
  worksheet_write_number(ws, row, kKaufwert, CalcKaufwert(a), f.money);
  worksheet_write_number(ws, row, kWert, CalcIstwert(a), f.money);
  worksheet_write_number(ws, row, kGewinn, CalcGewinnEur(a), f.money);
  worksheet_write_number(ws, row, kGewinnProzent, CalcGewinnProzent(a), f.percent);
}

// The totals as the main screen shows them: watched holdings are not counted.
void WriteTotals(lxw_worksheet* ws, lxw_row_t row, const Portfolio& pf, const Formats& f) {
  const DepotTotals t = DepotTotalsOf(pf);
  worksheet_write_string(ws, row, kName, "Summe", f.totalLabel);
  worksheet_write_number(ws, row, kVortagProzent, t.aenderungVortag, f.totalPercent);
  worksheet_write_number(ws, row, kKaufwert, t.kauf, f.totalMoney);
  worksheet_write_number(ws, row, kWert, t.ist, f.totalMoney);
  worksheet_write_number(ws, row, kGewinn, t.gewinn, f.totalMoney);
  // The percentage is optional; without one the cell stays empty.
  if (t.gewinnProzent) worksheet_write_number(ws, row, kGewinnProzent, *t.gewinnProzent, f.totalPercent);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  // A file that could not be opened leaves the stream failed, which gives false.
  return in.good() || in.eof();
}

// A private directory for the workbook while it is built.
struct ScratchDir {
  // Empty when no directory could be created; test it before use.
  std::string path;
  ScratchDir() {
    std::error_code e;
    std::filesystem::path base = std::filesystem::temp_directory_path(e);
    if (e) base = "/tmp";  // TMPDIR names no directory
    std::string pattern = (base / "myzintra-xlsx-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable string, and opens the directory
    // to this user only.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;  // a leftover in the temporary directory harms nothing
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

// err must not be null; it is set only on failure.
bool WriteXlsxWorkbook(const std::string& path, const Portfolio& pf, std::string* err) {
  lxw_workbook* wb = workbook_new(path.c_str());
  if (!wb) {
    *err = "Tabelle nicht angelegt: " + OsMessage(errno);
    return false;
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Depot");
  const Formats f = AddFormats(wb);
  WriteHeader(ws, f);
  lxw_row_t row = 1;
  for (int i : TablePositions(pf)) WriteHolding(ws, row++, pf.Aktien[i], f);
  // Leaves one blank row: with three holdings in rows 1 to 3, row ends at 4 and the totals go to
  // row 5, counted from zero.
  WriteTotals(ws, row + 1, pf, f);
  // The file is written here, and the workbook is freed even on an error, so wb, ws and f are
  // invalid afterwards.
  const lxw_error result = workbook_close(wb);
  if (result != LXW_NO_ERROR) {
    *err = std::string("Tabelle nicht geschrieben: ") + lxw_strerror(result);
    return false;
  }
  return true;
}

bool ExportXlsx(const std::string& dir, const Portfolio& pf, std::string* err) {
  const std::string path = ExportFileName(dir, pf, ".xlsx");
  // Its destructor removes the directory on each return below, including the failures.
  ScratchDir scratch;
  if (scratch.path.empty()) {
    *err = OsMessage(errno);
    return false;
  }
  const std::string built = scratch.path + "/depot.xlsx";
  std::string bytes;
  if (!WriteXlsxWorkbook(built, pf, err)) return false;
  if (!ReadWholeFile(built, bytes)) {
    *err = OsMessage(errno);
    return false;
  }
  if (FileError error; !WriteFileAtomically(path, bytes, &error)) {
    *err = OsMessage(error.err);
    return false;
  }
  return true;
}

}  // namespace zintra
