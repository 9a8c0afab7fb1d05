// The spreadsheet export and the German CSV form, read back by a real
// spreadsheet: LibreOffice converts them headless, its CSV output quotes the
// text cells only, so a number cell shows as a bare number.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

#include "app/app.h"
#include "base/cp850.h"
#include "base/dates.h"
#include "export/export_files.h"
#include "export/export_formats.h"
#include "export/xlsx_export.h"
#include "storage/load_sorted.h"
#include "support/export_seed.h"
#include "support/headless_console.h"
#include "support/run_program.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// The lines of LibreOffice's output, which ends each in LF.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// Text cells quoted, numbers as stored (not as shown), UTF-8.
constexpr const char* kCsvOut = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,false";

bool SofficeAvailable() { return test::RunCommand({"sh", "-c", "command -v soffice"}).exitCode == 0; }

// Converts file into dir with LibreOffice, in a profile of its own so that
// parallel runs do not share one; the converted file's text.
std::string Convert(const test::TempProgramDir& dir, const std::string& file, const std::string& to,
                    const std::string& ext, const std::string& inFilter = "") {
  std::vector<std::string> argv = {"soffice", "-env:UserInstallation=file://" + dir.path() + "profile",
                                   "--headless"};
  if (!inFilter.empty()) argv.push_back("--infilter=" + inFilter);
  const std::string out = dir.path() + "out/";
  for (const std::string& a :
       {std::string("--convert-to"), to, std::string("--outdir"), out, dir.path() + file})
    argv.push_back(a);
  const test::ProgramResult r = test::RunCommand(argv);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string converted = std::filesystem::path(file).stem().string() + ext;
  EXPECT_TRUE(std::filesystem::exists(out + converted)) << r.output;
  return dir.Read("out/" + converted);
}

// A part of the written workbook, as the zip holds it.
std::string WorkbookPart(const std::string& file, const std::string& part) {
  const test::ProgramResult r = test::RunCommand({"unzip", "-p", file, part});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return r.output;
}

TEST(Workbook, SheetHoldsTypedCellsWidthsAndAFrozenHead) {
  Portfolio pf;
  TAktie& a = pf.Aktien[1];
  a.Name =
      "M\x81nchener R\x81"
      "ck";
  a.WKN = "843002";
  a.Waehrung = "EUR";
  a.Faktor = 1;
  a.Stueck = 2.5;
  a.KaufKurs = 100;
  a.AktKurs = 110;
  a.KaufDatum = EncodeDate(2026, 3, 2);
  pf.Aktien[2].Name = "Ohne Kurs";  // no dates: empty cells, not 30.12.1899
  pf.AktienAnzahl = 2;
  test::TempProgramDir dir;
  const std::string file = dir.path() + "t.xlsx";
  std::string err;
  ASSERT_TRUE(WriteXlsxWorkbook(file, pf, &err)) << err;

  const std::string sheet = WorkbookPart(file, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"32.7109375\" customWidth=\"1\"/>"),
            std::string::npos);
  std::map<std::string, std::string> cells;  // reference -> the cell's attributes and value
  const std::regex cell("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(?:<v>([^<]*)</v>)?");
  for (std::sregex_iterator m(sheet.begin(), sheet.end(), cell), end; m != end; ++m)
    cells[(*m)[1]] = std::string((*m)[2]) + "|" + std::string((*m)[3]);
  EXPECT_TRUE(cells["A2"].find("t=\"s\"") != std::string::npos) << cells["A2"];
  EXPECT_EQ(cells["E2"].substr(cells["E2"].find('|')), "|2.5");
  EXPECT_EQ(cells["F2"].substr(cells["F2"].find('|')),
            "|" + std::to_string(static_cast<int>(EncodeDate(2026, 3, 2))));
  EXPECT_EQ(cells["F2"].find("t="), std::string::npos) << "a number cell";
  EXPECT_EQ(cells.count("F3"), 0u);
  EXPECT_EQ(cells.count("I3"), 0u);
  EXPECT_EQ(cells["M2"].substr(cells["M2"].find('|')), "|275");
  // The totals two rows below the last holding.
  EXPECT_TRUE(cells.count("A5") && cells.count("M5") && !cells.count("A4"));
  EXPECT_EQ(cells["M5"].substr(cells["M5"].find('|')), "|275");

  EXPECT_NE(WorkbookPart(file, "xl/styles.xml").find("formatCode=\"dd.mm.yyyy\""), std::string::npos);
  const std::string strings = WorkbookPart(file, "xl/sharedStrings.xml");
  EXPECT_NE(strings.find("M\xC3\xBCnchener R\xC3\xBC"
                         "ck"),
            std::string::npos)
      << strings;
  EXPECT_NE(strings.find("W\xC3\xA4hrung"), std::string::npos);
}

class SpreadsheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tdb.Configure(app.cfg);
    tdb.Connect(app.db);
    test::SeedExportDepot(tdb, 1, test::ExportFixtureDay());
    app.pf.Depots[1] = {1, "Standard"};
    app.pf.ShownDay = test::ExportFixtureDay();
    LoadSorted(app.db, app.pf, 1, 1);
  }

  test::TempProgramDir dir;
  test::TestDatabase tdb{"spreadsheet"};
  test::HeadlessConsole hc;
  App app{hc.con};
};

TEST_F(SpreadsheetTest, WorkbookReadsBackWithNumbersDatesAndTotals) {
  if (!SofficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
  std::string err;
  ASSERT_TRUE(ExportXlsx(dir.path(), app.pf, &err)) << err;
  const auto lines = Lines(Convert(dir, "d.Standard.xlsx", kCsvOut, ".csv"));
  ASSERT_EQ(lines.size(), 10u);  // head, seven holdings, a blank row, the totals
  EXPECT_EQ(lines[0],
            "\"Name\",\"WKN\",\"B\xC3\xB6rse\",\"W\xC3\xA4hrung\",\"St\xC3\xBC"
            "ck\",\"Kaufdatum\",\"Kaufkurs\","
            "\"Kurs\",\"Kursdatum\",\"Vortag\",\"Vortag %\",\"Kaufwert EUR\",\"Wert EUR\",\"Gewinn "
            "EUR\",\"Gewinn %\"");
  // Bare figures and dates: number and date cells; the WKN stays text.
  EXPECT_EQ(lines[1],
            "\"Bayerische Motoren Werke AG\",\"519000\",\"BE\",\"EUR\",100,03/15/2002,30.5,32.1,"
            "12/19/2002 17:35:12,31.5,1.9047619047619,3070.025,3241.445,171.42,5.58366788544068");
  EXPECT_EQ(lines[5],
            "\"Microsoft Corporation\",\"870747\",,\"USD\",30,01/10/2002,60,55,12/19/2002 00:00:00,56.25,"
            "-2.22222222222223,1743,1569,-174,-9.98278829604131");
  EXPECT_EQ(lines[4].substr(0, 31), "\"DWS Verm\xC3\xB6gensbildungsfonds I\"");
  EXPECT_EQ(lines[8], ",,,,,,,,,,,,,,");
  // The watched adidas holding is listed but not counted.
  EXPECT_EQ(lines[9],
            "\"Summe\",,,,,,,,,,-0.0800583955355734,11726.48797,10493.21375,-1233.27422,-10.5169955672585");
}

// Read as a German spreadsheet reads it: ";" between fields, the numbers in
// the German locale (language 1031).
TEST_F(SpreadsheetTest, GermanCsvGivesNumberCellsInAGermanLocale) {
  if (!SofficeAvailable()) GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
  FileError error;
  ASSERT_TRUE(WriteExportFile(dir.path() + "d.Standard.csv", ".csv", CsvTable(app.pf, CsvForm::Deutsch),
                              Zeichensatz::Utf8, &error));
  const auto lines =
      Lines(Convert(dir, "d.Standard.csv", kCsvOut, ".csv", "Text - txt - csv (StarCalc):59,34,76,1,,1031"));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "\"Name\",\"WKN\",\"Kurs Euro\",\"Vortag\",\"Handelsvol\"");
  EXPECT_EQ(lines[1], "\"Bayerische Motoren Werke AG\",\"519000.BE\",32.1,31.5,1234567");
  EXPECT_EQ(lines[3], "\"DWS Verm\xC3\xB6gensbildungsfonds I\",\"847652.DFK\",50,50,0");
}

}  // namespace
}  // namespace zintra
