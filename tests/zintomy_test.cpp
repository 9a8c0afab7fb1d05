// ZinToMy: the legacy record layouts, the script, the files of a run, and the
// script executed against the real server.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/legacy_records.h"
#include "convert/zintomy.h"
#include "support/legacy_writer.h"
#include "support/run_program.h"
#include "support/test_env.h"

namespace zintra {
namespace {

namespace fs = std::filesystem;
using namespace test::legacy;
// The example holding: 2001-03-15 is day 36965.
HoldingRecord Example() {
  HoldingRecord r;
  r.DepotID(2).WKN("XY12AB").Symbol("XYZ").Boerse("F").Name("Beispiel AG").KaufKurs(152.5)
      .Waehrung("EUR").Faktor(1).Stueck(20).KaufDatum(36965).Gebuehr1(9.9).Gebuehr2(0)
      .Gebuehr3(0).Dividende(0).Flag(0);
  return r;
}

// Sends one record through the same decode and build steps as a real conversion, with no depot
// names, and cuts out the first line after the holdings' delete, without its CRLF. The checks
// inside are non-fatal because ASSERT macros need a void function. If decoding fails, the file
// stays empty and the text returned is "commit;", so the caller's comparison fails as well.
std::string HoldingLineOf(const HoldingRecord& r) {
  HoldingFile file;
  Decoded<TAktie> a = DecodeHolding(r.bytes);
  EXPECT_TRUE(a.value) << a.error;
  if (a.value) file.aktien.push_back(*a.value);
  const std::string script = BuildScript(DepotNameFile{}, file);
  const std::string head = "delete from aktie;\r\n";
  const size_t from = script.find(head) + head.size();
  return script.substr(from, script.find("\r\n", from) - from);
}

// The skeleton every script shares. The character set comes first so that it covers all texts,
// both deletes sit inside the transaction, and nine depot rows are written even when no names were
// read. Holding lines go between "delete from aktie;" and "commit;".
const std::string kEmptyScript =
    "set names utf8mb4;\r\n"
    "start transaction;\r\n"
    "delete from depot;\r\n"
    "insert into depot values (0,1,'Standard');\r\n"
    "insert into depot values (0,2,'');\r\n"
    "insert into depot values (0,3,'');\r\n"
    "insert into depot values (0,4,'');\r\n"
    "insert into depot values (0,5,'');\r\n"
    "insert into depot values (0,6,'');\r\n"
    "insert into depot values (0,7,'');\r\n"
    "insert into depot values (0,8,'');\r\n"
    "insert into depot values (0,9,'');\r\n"
    "\r\n"
    "delete from aktie;\r\n"
    "commit;\r\n";

// ---- the 6-byte real and the integers -------------------------------------

TEST(LegacyRecordsTest, DecodesSixByteReals) {
  // Byte 0 is the exponent with a bias of 129. The top bit of byte 5 is the sign, and its other
  // seven bits followed by bytes 4 down to 1 form a 39-bit fraction after an implied leading 1.
  // For 152.5, 0x88 is 136, giving 2^7 = 128; 0x18 adds 24/128 and the 0x80 in byte 4 adds 1/256,
  // so 1.19140625 * 128 = 152.5. With 0x98 in byte 5 only the sign bit is added.
  struct Case {
    Real6 bytes;
    double value;
  } cases[] = {
      {{0x81, 0, 0, 0, 0, 0}, 1.0},
      {{0x80, 0, 0, 0, 0, 0}, 0.5},
      {{0x88, 0, 0, 0, 0x80, 0x18}, 152.5},
      {{0x88, 0, 0, 0, 0x80, 0x98}, -152.5},
      {{0x81, 0, 0, 0, 0, 0x80}, -1.0},
      {{0x81, 1, 0, 0, 0, 0}, 1.0 + std::ldexp(1.0, -39)},  // byte 1 holds the lowest bits
      {{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 2.0 - std::ldexp(1.0, -39)},
      {{0xFF, 0, 0, 0, 0, 0}, std::ldexp(1.0, 126)},
      {{0x01, 0, 0, 0, 0, 0}, std::ldexp(1.0, -128)},
  };
  // Exact comparison is right here: a double has 53 significant bits, so it holds the 40 bits of
  // any of these reals without rounding.
  for (const Case& c : cases) EXPECT_EQ(DecodeReal6(c.bytes), c.value) << c.value;
}

TEST(LegacyRecordsTest, ExponentZeroIsZeroWhateverTheOtherBytes) {
  // The last byte has the sign bit set, so a decoder that looked at the sign before the exponent
  // would give -0 here.
  const Real6 junk = {0x00, 0x12, 0x34, 0x56, 0x78, 0xFF};
  const double v = DecodeReal6(junk);
  // This comparison also holds for -0.0, which is why the sign bit is checked separately.
  EXPECT_EQ(v, 0.0);
  EXPECT_FALSE(std::signbit(v));  // never written as -0
}

TEST(LegacyRecordsTest, RealsComeBackAsTheShortestDecimalOfTheirBits) {
  // The typed values are ones a user could have entered. Most have no exact binary form, so 9.9
  // cut to 40 bits and widened to a double is close to 9.9 but not equal to it. Printed as it is,
  // it would show a long tail of digits; Real6AsDecimal has to bring back the short number.
  struct Case {
    double typed;
    double expected;
  } cases[] = {{9.9, 9.9},         {-9.9, -9.9},     {0.00001, 0.00001}, {152.5, 152.5},
               {0.93123, 0.93123}, {12345.6789, 12345.6789}, {1e30, 1e30}};
  for (const Case& c : cases) {
    const double exact = DecodeReal6(EncodeReal6(c.typed));
    EXPECT_EQ(Real6AsDecimal(exact), c.expected) << c.typed;
  }
  // A value with more digits than the real holds keeps every stored bit.
  const Real6 third = EncodeReal6(1.0 / 3);
  // One third needs more digits than the six bytes can carry. The shortest decimal therefore
  // differs from the exact stored value, yet encoding it again must give the same six bytes, so
  // nothing stored is lost.
  const double shortest = Real6AsDecimal(DecodeReal6(third));
  EXPECT_NE(shortest, DecodeReal6(third));
  EXPECT_EQ(EncodeReal6(shortest), third);
}

TEST(LegacyRecordsTest, DecodesLittleEndianSignedIntegers) {
  // Lowest byte first: 0x88 is 136 and 0x90 * 256 is 36864, together 37000.
  EXPECT_EQ(DecodeInt32(std::array<uint8_t, 4>{0x88, 0x90, 0x00, 0x00}), 37000);
  EXPECT_EQ(DecodeInt32(std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}), -1);
  EXPECT_EQ(DecodeInt32(std::array<uint8_t, 4>{0x00, 0x00, 0x00, 0x80}), INT32_MIN);
}

// ---- the holding record ----------------------------------------------------

TEST(LegacyRecordsTest, DecodesEveryFieldOfAHoldingRecord) {
  // Nearly every field gets a value of its own, so a wrong offset or two swapped fields show up in
  // the checks below. The fractions are sums of powers of two, such as 0.875 = 1/2 + 1/4 + 1/8, so
  // they survive encoding exactly and can be compared with EXPECT_EQ.
  HoldingRecord r;
  r.DepotID(7).WKN("A0B1C2D3E4").Symbol("SYM.DE").Boerse("ETR").Name("Tante's M\x81hle AG")
      .KaufKurs(-12.25).Waehrung("USD").Faktor(0.875).Stueck(-150).KaufDatum(37000)
      .Gebuehr1(4.5).Gebuehr2(0.25).Gebuehr3(1.75).Dividende(0.625).Flag(0);
  const Decoded<TAktie> d = DecodeHolding(r.bytes);
  ASSERT_TRUE(d.value) << d.error;
  const TAktie& a = *d.value;
  EXPECT_EQ(a.DepotID, 7);
  EXPECT_EQ(a.WKN, "A0B1C2D3E4");
  EXPECT_EQ(a.Symbol, "SYM.DE");
  EXPECT_EQ(a.Boerse, "ETR");
  // The text comes back byte for byte: 0x81 is still the cp850 code for ü. Decoding does not
  // change the character set.
  EXPECT_EQ(a.Name, "Tante's M\x81hle AG");
  EXPECT_EQ(a.KaufKurs, -12.25);
  EXPECT_EQ(a.Waehrung, "USD");
  EXPECT_EQ(a.Faktor, 0.875);
  EXPECT_EQ(a.Stueck, -150);
  EXPECT_EQ(a.KaufDatum, 37000);
  EXPECT_EQ(a.Gebuehr1, 4.5);
  EXPECT_EQ(a.Gebuehr2, 0.25);
  EXPECT_EQ(a.Gebuehr3, 1.75);
  EXPECT_EQ(a.Dividende, 0.625);
  EXPECT_EQ(a.Beobachten, 0);
}

TEST(LegacyRecordsTest, FaktorZeroIsReadAsOne) {
  HoldingRecord r = Example();
  // Passing a Real6 stores the raw bytes instead of encoding a number. Exponent 0 makes this a
  // zero despite the other bytes, and a zero Faktor must come out as 1.
  r.Faktor(Real6{0, 0x55, 0x55, 0x55, 0x55, 0x55});
  const Decoded<TAktie> d = DecodeHolding(r.bytes);
  ASSERT_TRUE(d.value);
  EXPECT_EQ(d.value->Faktor, 1.0);
}

TEST(LegacyRecordsTest, AnyFlagOtherThanZeroMeansWatched) {
  for (uint8_t flag : {1, 2, 255}) {
    const Decoded<TAktie> d = DecodeHolding(Example().Flag(flag).bytes);
    ASSERT_TRUE(d.value);
    // The cast makes a failure print the number; a uint8_t would be streamed as a character.
    EXPECT_EQ(d.value->Beobachten, 1) << int(flag);
  }
}

TEST(LegacyRecordsTest, FullLengthTextsAreKept) {
  // Each text is exactly as long as its field allows: 10, 10, 3, 3 and 60. The next test goes one
  // above each of these limits.
  const Decoded<TAktie> d = DecodeHolding(
      Example().WKN("0123456789").Symbol("ABCDEFGHIJ").Boerse("NYS").Waehrung("CHF")
          .Name(std::string(60, 'N')).bytes);
  ASSERT_TRUE(d.value) << d.error;
  EXPECT_EQ(d.value->WKN, "0123456789");
  EXPECT_EQ(d.value->Symbol, "ABCDEFGHIJ");
  EXPECT_EQ(d.value->Boerse, "NYS");
  EXPECT_EQ(d.value->Waehrung, "CHF");
  EXPECT_EQ(d.value->Name, std::string(60, 'N'));
}

TEST(LegacyRecordsTest, LengthByteAboveTheFieldSizeMakesTheRecordUnreadable) {
  // The offsets are those of the length bytes. A text field is one length byte plus its full
  // capacity, so WKN at 4 with 10 characters puts Symbol at 4 + 1 + 10 = 15, Symbol puts Name at
  // 26, and Name with 60 characters puts Boerse at 87.
  struct Case {
    size_t offset;
    uint8_t length;
    const char* field;
  } cases[] = {{4, 11, "WKN"},     {15, 11, "Symbol"},   {26, 61, "Name"},
               {87, 4, "Boerse"},  {97, 4, "Waehrung"}, {26, 255, "Name"}};
  for (const Case& c : cases) {
    // Byte() overwrites a single byte of an otherwise valid record, so the length is the only
    // thing that can make decoding fail.
    const Decoded<TAktie> d = DecodeHolding(Example().Byte(c.offset, c.length).bytes);
    EXPECT_FALSE(d.value) << c.field;
    EXPECT_NE(d.error.find(std::string("Feld ") + c.field + ":"), std::string::npos) << d.error;
  }
}

TEST(LegacyRecordsTest, DayNumbersOutsideTheWritableYearsAreRejected) {
  // Day 0 is 1899-12-30, counting back from 36965 for 2001-03-15, and it is still accepted. The
  // extreme integers below also make sure the range check comes before any date arithmetic that
  // could overflow.
  EXPECT_TRUE(DecodeHolding(Example().KaufDatum(0).bytes).value);
  EXPECT_TRUE(DecodeHolding(Example().KaufDatum(2958465).bytes).value);  // 9999-12-31
  for (int32_t day : {2958466, INT32_MAX, INT32_MIN}) {
    const Decoded<TAktie> d = DecodeHolding(Example().KaufDatum(day).bytes);
    EXPECT_FALSE(d.value) << day;
    EXPECT_NE(d.error.find("KaufDatum"), std::string::npos);
  }
}

// ---- whole files -----------------------------------------------------------

TEST(LegacyRecordsTest, DepotNameFileGivesRecordKToDepotK) {
  // Record 1 lands in names[1], so the index equals the depot number. Depots without a record,
  // like 4 here, keep an empty name, the same as one stored empty.
  const DepotNameFile f = DecodeDepotNameFile(DepotNameRecords({"Haupt", "", "Tante's"}));
  EXPECT_TRUE(f.problems.empty());
  EXPECT_EQ(f.names[1], "Haupt");
  EXPECT_EQ(f.names[2], "");
  EXPECT_EQ(f.names[3], "Tante's");
  EXPECT_EQ(f.names[4], "");
}

TEST(LegacyRecordsTest, DepotNameFileProblemsAreReportedAndTheRestKept) {
  // Eleven records, two more than the nine depots, so that one input triggers all three kinds of
  // problem at once.
  std::vector<uint8_t> bytes = DepotNameRecords({"Eins", "Zwei", "Drei", "4", "5", "6", "7",
                                                 "8", "Neun", "Zehn", "Elf"});
  // The start of the second record is the length byte of its name. 41 is one more than the 40
  // characters the field holds.
  bytes[kDepotNameRecordSize * 1] = 41;  // name of depot 2 longer than its field
  bytes.push_back(3);                     // and a stray byte at the end
  const DepotNameFile f = DecodeDepotNameFile(bytes);
  EXPECT_EQ(f.names[1], "Eins");
  EXPECT_EQ(f.names[2], "");
  EXPECT_EQ(f.names[3], "Drei");
  EXPECT_EQ(f.names[9], "Neun");
  // The order is fixed: unreadable records first, then the count of surplus records, then the
  // leftover bytes. A bad record leaves its own name empty and does not shift the names after it.
  ASSERT_EQ(f.problems.size(), 3u);
  // Messages are in cp850, where 0x84 is ä, 0x94 is ö and 0xE1 is ß. The literal is split after
  // \xE1 because the following "e" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(f.problems[0], "Datensatz 2 nicht konvertiert: Feld Name: L\x84nge 41 gr\x94\xE1" "er als 40");
  EXPECT_EQ(f.problems[1], "mehr als 9 Datens\x84tze: 2 nicht konvertiert (ab Datensatz 10)");
  EXPECT_EQ(f.problems[2],
            "Rest von 1 Byte am Dateiende ist kein ganzer Datensatz (41 Byte): nicht konvertiert");
}

TEST(LegacyRecordsTest, HoldingFileKeepsFileOrderAndLeavesOutBadRecords) {
  const std::vector<uint8_t> bytes =
      Concat({Example().Symbol("ONE"), Example().Byte(15, 12), Example().Symbol("THREE")});
  const HoldingFile f = DecodeHoldingFile(bytes);
  ASSERT_EQ(f.aktien.size(), 2u);
  EXPECT_EQ(f.aktien[0].Symbol, "ONE");
  EXPECT_EQ(f.aktien[1].Symbol, "THREE");
  ASSERT_EQ(f.problems.size(), 1u);
  EXPECT_EQ(f.problems[0], "Datensatz 2 nicht konvertiert: Feld Symbol: L\x84nge 12 gr\x94\xE1" "er als 10");
}

TEST(LegacyRecordsTest, HoldingFileWithATruncatedRecord) {
  std::vector<uint8_t> bytes = Concat({Example(), Example()});
  // Two records are 410 bytes; cutting 5 leaves 405, which is one whole record of 205 and a rest
  // of 200.
  bytes.resize(bytes.size() - 5);
  const HoldingFile f = DecodeHoldingFile(bytes);
  EXPECT_EQ(f.aktien.size(), 1u);
  ASSERT_EQ(f.problems.size(), 1u);
  EXPECT_EQ(f.problems[0],
            "Rest von 200 Byte am Dateiende ist kein ganzer Datensatz (205 Byte): nicht konvertiert");
}

TEST(LegacyRecordsTest, HoldingFileHoldsAtMost500Records) {
  std::vector<HoldingRecord> records;
  // Stueck carries the record number, so the last holding kept shows that the first 500 were taken
  // and the surplus dropped from the end.
  for (int i = 1; i <= 503; ++i) records.push_back(Example().Stueck(i));
  const HoldingFile f = DecodeHoldingFile(Concat(records));
  ASSERT_EQ(f.aktien.size(), 500u);
  EXPECT_EQ(f.aktien.back().Stueck, 500);
  ASSERT_EQ(f.problems.size(), 1u);
  EXPECT_EQ(f.problems[0], "mehr als 500 Datens\x84tze: 3 nicht konvertiert (ab Datensatz 501)");
}

TEST(LegacyRecordsTest, AnyByteSequenceDecodesWithoutFault) {
  // Cheap stand-in for fuzzing: every length and a rolling byte pattern.
  std::vector<uint8_t> bytes;
  for (size_t n = 0; n < 3 * kHoldingRecordSize; ++n) {
    // 37 is odd, so the pattern runs through all 256 byte values before it repeats, and the length
    // bytes take both valid and oversized values.
    bytes.push_back(static_cast<uint8_t>(n * 37 + 11));
    const HoldingFile h = DecodeHoldingFile(bytes);
    const DepotNameFile d = DecodeDepotNameFile(bytes);
    EXPECT_LE(h.aktien.size(), bytes.size() / kHoldingRecordSize);
    // No problem may be reported exactly when the decoded holdings account for every byte. A
    // dropped record or a leftover rest without a message would break this equality, and so would
    // a message without a loss.
    EXPECT_EQ(h.problems.empty(), h.aktien.size() * kHoldingRecordSize == bytes.size());
    for (int k = 1; k <= kMaxDepots; ++k) EXPECT_LE(d.names[k].size(), kLenDepotName);
  }
}

// ---- the script ------------------------------------------------------------

TEST(ZinToMyScriptTest, WithoutAnyRecordsOnlyDepotOneHasAName) {
  EXPECT_EQ(BuildScript(DepotNameFile{}, HoldingFile{}), kEmptyScript);
}

TEST(ZinToMyScriptTest, TheExampleHoldingLine) {
  EXPECT_EQ(HoldingLineOf(Example()),
            "insert into aktie values (0,2,'XY12AB','XYZ','F','Beispiel AG',152.5,'EUR',1,20,"
            "'2001-03-15',9.9,0,0,0,0);");
}

TEST(ZinToMyScriptTest, HoldingLineValueForms) {
  HoldingRecord r = Example();
  // Covers the value forms that are easy to get wrong: quotes and backslashes escaped with a
  // backslash, a zero Faktor written as 1, a zero with its sign bit set written as 0 and not -0, a
  // million without an exponent, 0.00001 as 1E-5, and flag 2 written as 1. DepotID 0 passes
  // through unchanged.
  r.Name("O'Neil \\ \"Co\"").KaufKurs(-0.0625).Faktor(Real6{0, 1, 2, 3, 4, 5}).Stueck(-3)
      .KaufDatum(37000).Gebuehr1(Real6{0, 9, 9, 9, 9, 0x89}).Gebuehr2(1000000)
      .Gebuehr3(0.00001).Dividende(1234.5).Flag(2).DepotID(0);
  EXPECT_EQ(HoldingLineOf(r),
            "insert into aktie values (0,0,'XY12AB','XYZ','F','O\\'Neil \\\\ \\\"Co\\\"',"
            "-0.0625,'EUR',1,-3,'2001-04-19',0,1000000,1E-5,1234.5,1);");
}

TEST(ZinToMyScriptTest, DepotNamesAreQuotedAndAnEmptyDepotOneIsStandard) {
  DepotNameFile depots;
  depots.names[2] = "Tante's Depot";
  depots.names[9] = "B\x94rse";
  const std::string script = BuildScript(depots, HoldingFile{});
  EXPECT_NE(script.find("insert into depot values (0,1,'Standard');\r\n"), std::string::npos);
  EXPECT_NE(script.find("insert into depot values (0,2,'Tante\\'s Depot');\r\n"), std::string::npos);
  // BuildScript keeps the cp850 byte. The conversion to the UTF-8 that "set names" announces
  // happens later, in the run that writes the file.
  EXPECT_NE(script.find("insert into depot values (0,9,'B\x94rse');\r\n"), std::string::npos);
  depots.names[1] = "Eigenes";
  EXPECT_NE(BuildScript(depots, HoldingFile{}).find("(0,1,'Eigenes');"), std::string::npos);
}

// ---- a run on a directory --------------------------------------------------

class ZinToMyRunTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    programDir_.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string Script() const { return programDir_.Read("MyZintra.Sql"); }
  // Sorted because a directory iterator gives its entries in no particular order.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  test::TempProgramDir programDir_;
  // Must stay below programDir_: members are initialised in the order they are declared, and this
  // one reads the other. File names are appended directly, so the path has to end in a slash.
  const std::string dir_ = programDir_.path();
};

const std::vector<std::string> kCleanLines = {"ZinToMy - Konvertiert zintra.dat -> MyZintra.Sql",
                                              "", "fertig!"};

// A script that deletes every holding and puts none back is not written.
TEST_F(ZinToMyRunTest, WithoutAHoldingThatCouldBeReadNoScriptIsWritten) {
  struct Case {
    const char* what;
    bool depotDat;
    std::vector<uint8_t> bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"no Depot.Dat", false, {}, {"Depot.Dat nicht gefunden, MyZintra.Sql nicht geschrieben"}},
      {"an empty Depot.Dat", true, {}, {"Depot.Dat: kein Datensatz gelesen, MyZintra.Sql nicht geschrieben"}},
      {"no readable record", true, Concat({Example().Byte(4, 200)}),
       {"Depot.Dat: Datensatz 1 nicht konvertiert: Feld WKN: L\x84nge 200 gr\x94\xE1" "er als 10",
        "Depot.Dat: kein Datensatz gelesen, MyZintra.Sql nicht geschrieben"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left behind. Removing a file that does not exist is not an
    // error, so the first case passes through here too.
    fs::remove(dir_ + "Depot.Dat");
    if (c.depotDat) Write("Depot.Dat", c.bytes);
    // A readable depot name is present in every case, which shows that depot names alone are not
    // enough for a script to be written.
    Write("Depot.zn", DepotNameRecords({"Langfrist"}));
    // Stands for a script from an earlier run. It has to survive untouched, as checked at the end
    // of the loop.
    Write("MyZintra.Sql", {'a', 'l', 't'});
    const ZinToMyRun run = RunZinToMy(dir_);
    EXPECT_EQ(run.exitCode, kZinToMyNoHoldings);
    std::vector<std::string> lines = {"ZinToMy - Konvertiert zintra.dat -> MyZintra.Sql"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(run.lines, lines);
    EXPECT_EQ(Script(), "alt");
  }
}

TEST_F(ZinToMyRunTest, ConvertsBothFilesAndIsRepeatable) {
  Write("Depot.zn", DepotNameRecords({"Langfrist", "Tante's Depot"}));
  // The second holding differs in symbol, depot and flag, so the expected script shows both the
  // file order and the flag 2 turned into 1.
  Write("Depot.Dat", Concat({Example(), Example().Symbol("W").Flag(2).DepotID(1)}));
  const ZinToMyRun run = RunZinToMy(dir_);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.lines, kCleanLines);
  const std::string script = Script();
  EXPECT_EQ(script,
            "set names utf8mb4;\r\n"
            "start transaction;\r\n"
            "delete from depot;\r\n"
            "insert into depot values (0,1,'Langfrist');\r\n"
            "insert into depot values (0,2,'Tante\\'s Depot');\r\n"
            "insert into depot values (0,3,'');\r\n"
            "insert into depot values (0,4,'');\r\n"
            "insert into depot values (0,5,'');\r\n"
            "insert into depot values (0,6,'');\r\n"
            "insert into depot values (0,7,'');\r\n"
            "insert into depot values (0,8,'');\r\n"
            "insert into depot values (0,9,'');\r\n"
            "\r\n"
            "delete from aktie;\r\n"
            "insert into aktie values (0,2,'XY12AB','XYZ','F','Beispiel AG',152.5,'EUR',1,20,"
            "'2001-03-15',9.9,0,0,0,0);\r\n"
            "insert into aktie values (0,1,'XY12AB','W','F','Beispiel AG',152.5,'EUR',1,20,"
            "'2001-03-15',9.9,0,0,0,1);\r\n"
            "commit;\r\n");
  // The first run must leave its inputs usable and its output replaceable, so a second one gives
  // the same script byte for byte.
  EXPECT_EQ(RunZinToMy(dir_).exitCode, 0);
  EXPECT_EQ(Script(), script);
}

TEST_F(ZinToMyRunTest, ReadOnlyDepotDatIsConvertedAndMadeWritable) {
  Write("Depot.Dat", Concat({Example()}));
  fs::permissions(dir_ + "Depot.Dat", fs::perms::owner_read | fs::perms::group_read);
  const ZinToMyRun run = RunZinToMy(dir_);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(Script().find("'Beispiel AG'"), std::string::npos);
  EXPECT_NE(fs::status(dir_ + "Depot.Dat").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(ZinToMyRunTest, ReadOnlyOldScriptIsReplaced) {
  Write("Depot.Dat", Concat({Example()}));
  Write("MyZintra.Sql", {'o', 'l', 'd'});
  // Replacing a file by rename needs write permission on the directory, not on the old file, so a
  // read-only script must not stop the run.
  fs::permissions(dir_ + "MyZintra.Sql", fs::perms::owner_read);
  EXPECT_EQ(RunZinToMy(dir_).exitCode, 0);
  EXPECT_NE(Script().find("'Beispiel AG'"), std::string::npos);
}

TEST_F(ZinToMyRunTest, TruncatedRecordIsReportedAndTheCompleteOnesConverted) {
  std::vector<uint8_t> bytes = Concat({Example(), Example().Symbol("LAST")});
  bytes.resize(bytes.size() - 1);
  Write("Depot.Dat", bytes);
  const ZinToMyRun run = RunZinToMy(dir_);
  // This code means that something was left out, not that the run failed: the script is still
  // written from the complete records.
  EXPECT_EQ(run.exitCode, kZinToMyLeftOut);
  EXPECT_EQ(run.lines,
            (std::vector<std::string>{
                "ZinToMy - Konvertiert zintra.dat -> MyZintra.Sql",
                "Depot.Dat: Rest von 204 Byte am Dateiende ist kein ganzer Datensatz (205 Byte): "
                "nicht konvertiert",
                "", "fertig!"}));
  const std::string script = Script();
  EXPECT_NE(script.find("'XYZ'"), std::string::npos);
  EXPECT_EQ(script.find("'LAST'"), std::string::npos);
}

TEST_F(ZinToMyRunTest, ProblemsOfBothFilesAreReportedWithTheFileName) {
  std::vector<uint8_t> names = DepotNameRecords({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
  Write("Depot.zn", names);
  Write("Depot.Dat", Concat({Example().Byte(97, 9), Example()}));
  const ZinToMyRun run = RunZinToMy(dir_);
  EXPECT_EQ(run.exitCode, kZinToMyLeftOut);
  // The heading, one problem from each file, the blank line and "fertig!". Problems of Depot.Dat
  // come before those of Depot.zn.
  ASSERT_EQ(run.lines.size(), 5u);
  EXPECT_EQ(run.lines[1],
            "Depot.Dat: Datensatz 1 nicht konvertiert: Feld Waehrung: L\x84nge 9 gr\x94\xE1" "er als 3");
  EXPECT_EQ(run.lines[2], "Depot.zn: mehr als 9 Datens\x84tze: 1 nicht konvertiert (ab Datensatz 10)");
  EXPECT_NE(Script().find("(0,9,'I');"), std::string::npos);
}

TEST_F(ZinToMyRunTest, AnUnreadableInputIsReported) {
  // A directory in place of the file exists but cannot be read as one, which gives a read error
  // that does not depend on file permissions.
  fs::create_directory(dir_ + "Depot.zn");
  Write("Depot.Dat", Concat({Example()}));
  const ZinToMyRun run = RunZinToMy(dir_);
  EXPECT_EQ(run.exitCode, kZinToMyLeftOut);
  ASSERT_GE(run.lines.size(), 2u);
  // Only the start is compared, since the rest is the system's error text. rfind with position 0
  // can match nowhere but at the beginning.
  EXPECT_EQ(run.lines[1].rfind("Depot.zn: Lesefehler: ", 0), 0u) << run.lines[1];
  EXPECT_NE(Script().find("insert into depot values (0,1,'Standard');"), std::string::npos);
}

TEST_F(ZinToMyRunTest, AFailedWriteKeepsNoHalfFileAndEndsWithAnError) {
  Write("Depot.Dat", Concat({Example()}));
  fs::create_directory(dir_ + "MyZintra.Sql");  // rename over a directory fails
  const ZinToMyRun run = RunZinToMy(dir_);
  EXPECT_EQ(run.exitCode, kZinToMyWriteFailed);
  // Just the heading and the error: "fertig!" must not appear after a failed write.
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[1].rfind("MyZintra.Sql nicht geschrieben: ", 0), 0u) << run.lines[1];
  // Nothing but the two original entries may remain, so any temporary file written before the
  // rename has to be gone.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Depot.Dat", "MyZintra.Sql"}));
  EXPECT_TRUE(fs::is_directory(dir_ + "MyZintra.Sql"));
}

TEST_F(ZinToMyRunTest, AMissingDirectoryEndsWithAnError) {
  const ZinToMyRun run = RunZinToMy(dir_ + "nowhere/");
  EXPECT_EQ(run.exitCode, kZinToMyNoHoldings);
  EXPECT_EQ(run.lines.back(), "Depot.Dat nicht gefunden, MyZintra.Sql nicht geschrieben");
}

TEST_F(ZinToMyRunTest, TheProgramWorksInItsDirectoryAndPrintsUtf8) {
  Write("Depot.Dat", Concat({Example().Byte(4, 200), Example()}));
  // A shell is used so that the variable can be set for this one command. The extra arguments must
  // have no effect.
  const std::string command = "MYZINTRA_DIR='" + dir_ + "' '" ZINTRA_BINARY_DIR "/ZinToMy' extra args";
  const test::ProgramResult run = test::RunCommand({"sh", "-c", command});
  EXPECT_EQ(run.exitCode, kZinToMyLeftOut);
  // The same message is cp850 in run.lines but UTF-8 on the program's output, and its lines end in
  // a plain newline.
  EXPECT_EQ(run.output,
            "ZinToMy - Konvertiert zintra.dat -> MyZintra.Sql\n"
            "Depot.Dat: Datensatz 1 nicht konvertiert: Feld WKN: L\u00e4nge 200 gr\u00f6\u00dfer als 10\n"
            "\n"
            "fertig!\n");
  EXPECT_NE(Script().find("'Beispiel AG'"), std::string::npos);
}

TEST_F(ZinToMyRunTest, TheProgramEndsWithItsCodeWhenNoHoldingIsRead) {
  const std::string command = "MYZINTRA_DIR='" + dir_ + "' '" ZINTRA_BINARY_DIR "/ZinToMy'";
  const test::ProgramResult run = test::RunCommand({"sh", "-c", command});
  EXPECT_EQ(run.exitCode, kZinToMyNoHoldings);
  EXPECT_EQ(run.output,
            "ZinToMy - Konvertiert zintra.dat -> MyZintra.Sql\n"
            "Depot.Dat nicht gefunden, MyZintra.Sql nicht geschrieben\n");
  // Not even an empty script may be left, since someone could take it for a result.
  EXPECT_FALSE(fs::exists(dir_ + "MyZintra.Sql"));
}

// ---- the script against the real server -------------------------------------

// The script as the user runs it: the mariadb client with its default options
// (or the options given).
test::ProgramResult RunScriptOf(const std::string& db, const std::string& script,
                                const std::string& options = "") {
  // The client accepts --no-defaults only as its first option, so the caller's options follow it.
  // It keeps the option files of the machine out of the test. Error output is merged in so that a
  // failure message can show it.
  const std::string command = "mariadb --no-defaults " + options + " -uroot --socket='" +
                              std::string(std::getenv("MYSQL_UNIX_PORT")) + "' " + db + " < '" +
                              script + "' 2>&1";
  return test::RunCommand({"sh", "-c", command});
}

void RunScript(const std::string& db, const std::string& script, const std::string& options = "") {
  const test::ProgramResult run = RunScriptOf(db, script, options);
  EXPECT_EQ(run.exitCode, 0) << script << "\n" << run.output;
}

class ZinToMyServerTest : public ZinToMyRunTest {
 protected:
  // All rows of one select as "a|b|c;" (the connection is cp850).
  std::string Rows(const std::string& columns, const std::string& table, const std::string& order) {
    // concat_ws keeps empty strings but skips NULL, so an empty name gives "3||" while a NULL
    // column would lose its separator. The order must be given because group_concat promises none
    // by itself.
    return db_.Scalar("select group_concat(concat_ws('|', " + columns + ") order by " + order +
                      " separator ';') as v from " + table);
  }
  test::TestDatabase db_{"zintomy"};
};

TEST_F(ZinToMyServerTest, ScriptReplacesDepotsAndHoldingsAndKeepsQuotesAndSales) {
  // Old rows in all four tables: those in depot and aktie must go, those in kurs and verkauft must
  // stay.
  db_.Exec("insert into depot values (0,1,'Alt')");
  db_.Exec("insert into aktie (DepotID, Name) values (1,'Alt')");
  db_.Exec("insert into kurs (AktieID, AktKurs) values (1, 9.5)");
  db_.Exec("insert into verkauft (Name, Stueck) values ('Alt', 3)");
  Write("Depot.zn", DepotNameRecords({"", "Tante's B\x94rse"}));
  Write("Depot.Dat",
        Concat({Example(), Example().Name("M\x81ller & S\x94hne \\ Co").KaufKurs(-0.5).Faktor(0)
                               .Gebuehr1(0.00001).Stueck(-7).KaufDatum(37000).Flag(2).DepotID(9)}));
  ASSERT_EQ(RunZinToMy(dir_).exitCode, 0);
  EXPECT_NE(Script().find("'Tante\\'s B\xC3\xB6rse'"), std::string::npos) << "UTF-8 in the file";
  RunScript(db_.name(), dir_ + "MyZintra.Sql");

  // The hex column shows what is really stored. Read back over a cp850 connection alone, a wrongly
  // stored name could still look right. C3B6 is a single ö; UTF-8 bytes taken for latin1 would
  // have been stored as C383C2B6.
  EXPECT_EQ(Rows("Nummer, Name, hex(convert(Name using utf8mb4))", "depot", "Nummer"),
            "1|Standard|5374616E64617264;"
            "2|Tante's B\x94rse|54616E746527732042C3B6727365;"  // stored as real characters
            "3||;4||;5||;6||;7||;8||;9||");
  EXPECT_EQ(Rows("DepotID, WKN, Symbol, Boerse, Name, KaufKurs, Waehrung, Faktor, Stueck,"
                 " KaufDatum, Gebuehr1, Gebuehr2, Gebuehr3, Dividende, Beobachten",
                 "aktie", "AktieID"),
            "2|XY12AB|XYZ|F|Beispiel AG|152.5|EUR|1|20|2001-03-15|9.9|0|0|0|0;"
            "9|XY12AB|XYZ|F|M\x81ller & S\x94hne \\ Co|-0.5|EUR|1|-7|2001-04-19|0.00001|0|0|0|1");
  // Deleting rows does not reset the id counter, so the new holdings get ids above 1. The kurs row
  // kept for id 1 therefore cannot attach itself to a different holding.
  EXPECT_EQ(db_.Scalar("select concat(count(*), '|', min(AktieID) > 1) as v from aktie"), "2|1");
  EXPECT_EQ(db_.Scalar("select count(*) as v from kurs"), "1");
  EXPECT_EQ(db_.Scalar("select count(*) as v from verkauft"), "1");
}

// A client whose default character set is another one still stores the names right.
TEST_F(ZinToMyServerTest, ScriptTextsArriveWhateverTheClientsCharacterSet) {
  Write("Depot.zn", DepotNameRecords({"", "Tante's B\x94rse"}));
  Write("Depot.Dat", Concat({Example().Name("M\x81ller & S\x94hne")}));
  ASSERT_EQ(RunZinToMy(dir_).exitCode, 0);
  for (const char* charset : {"latin1", "cp850", "utf8mb4"}) {
    SCOPED_TRACE(charset);
    // The client option would decide how the script's bytes are read, but the script's own "set
    // names" comes first and overrides it. The runs share one database: each deletes the rows of
    // the one before, so the row counts stay the same.
    RunScript(db_.name(), dir_ + "MyZintra.Sql", std::string("--default-character-set=") + charset);
    EXPECT_EQ(Rows("hex(convert(Name using utf8mb4))", "depot", "Nummer"),
              "5374616E64617264;54616E746527732042C3B6727365;;;;;;;");
    EXPECT_EQ(Rows("hex(convert(Name using utf8mb4))", "aktie", "AktieID"), "4DC3BC6C6C657220262053C3B6686E65");
  }
}

TEST_F(ZinToMyServerTest, AScriptThatFailsPartWayLeavesTheTablesAsTheyWere) {
  db_.Exec("insert into depot values (0,1,'Alt')");
  db_.Exec("insert into aktie (DepotID, Name) values (1,'Alt')");
  Write("Depot.Dat", Concat({Example(), Example().Symbol("ZWEI")}));
  ASSERT_EQ(RunZinToMy(dir_).exitCode, 0);
  // The second holding's line fails on the server.
  std::string script = Script();
  const size_t at = script.find("'ZWEI'");
  ASSERT_NE(at, std::string::npos);
  // Without its quotes the word is read as a column name, which the server rejects. By then both
  // deletes, the depot rows and the first holding have already been executed.
  script.replace(at, 6, "ZWEI");
  programDir_.Write("MyZintra.Sql", script);
  // RunScriptOf rather than RunScript, because a failing exit code is expected. The client stops
  // at the first error and never reaches "commit;", so the server rolls the transaction back when
  // the connection closes. That works only because the script uses delete: a truncate would commit
  // implicitly.
  const test::ProgramResult run = RunScriptOf(db_.name(), dir_ + "MyZintra.Sql");
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_EQ(Rows("Nummer, Name", "depot", "Nummer"), "1|Alt");
  EXPECT_EQ(Rows("DepotID, Name", "aktie", "AktieID"), "1|Alt");
}

}  // namespace
}  // namespace zintra
