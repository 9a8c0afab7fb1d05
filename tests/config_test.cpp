/*
 * Feeds settings files to ReadConfigFile and checks the resulting TConfig, the console output, the
 * log and the exit code. Read() writes the text as MyZintra.Cfg into a temporary program directory
 * and returns -1 when the file was read to its end. Otherwise it returns the code of the
 * ExitProgram: 2000 for content that is refused, 0 for Alt-X at a key wait. A file that cannot be
 * opened ends with 2001 and is tested without Read(). Expected console texts are CP850 bytes,
 * while the log and the values meant for the system are UTF-8. Printed lines, beeps and keys pile
 * up in the backend until SetUp() is called again.
 */
#include "app/config.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/app.h"
#include "app/open_database.h"
#include "base/exit_program.h"
#include "console/headless.h"
#include "console/screen.h"
#include "support/test_env.h"

namespace zintra {
namespace {

class ConfigTest : public ::testing::Test {
 protected:
  // Its path ends with a slash, so the tests append file names directly.
  test::TempProgramDir dir;
  // Not owned: the console holds the backend, so this pointer is valid only until SetUp() replaces
  // the console.
  HeadlessBackend* backend = nullptr;
  std::unique_ptr<Console> con;
  TConfig cfg;

  // Some tests call this again in a loop to get an empty console. It resets neither cfg nor the
  // files in the directory.
  void SetUp() override {
    auto b = MakeHeadlessBackend(80, 25);
    // Taken before the move below, which leaves b empty.
    backend = b.get();
    con = std::make_unique<Console>(std::move(b));
  }
  // Reads the file; returns the exit code it ended with, or -1.
  int Read(const std::string& content) {
    dir.Write("MyZintra.Cfg", content);
    try {
      ReadConfigFile(cfg, *con);
      return -1;
    } catch (const ExitProgram& e) {
      return e.code;
    }
  }
  // Holds the output of every Read() since the last SetUp(), not just that of the latest one.
  std::string Printed() const {
    std::string all;
    for (const auto& l : backend->Printed()) all += l + "\n";
    return all;
  }
};

// An indented blank line and a commented-out key count as nothing, so no message may appear.
// Without ZINTRAPFAD the program directory takes its place.
TEST_F(ConfigTest, OnlyCommentsGiveDefaults) {
  EXPECT_EQ(Read("; nur Kommentare\n\n   \n;MYDB x\n"), -1);
  TConfig defaults;
  EXPECT_EQ(cfg.ZINTRAPFAD, dir.path());
  EXPECT_EQ(cfg.SORTIEREN, 0);
  EXPECT_EQ(cfg.COLORNORMAL, defaults.COLORNORMAL);
  EXPECT_EQ(cfg.COLORINVERS, 0x60);
  EXPECT_EQ(cfg.SEPGER, ';');
  EXPECT_EQ(cfg.DECIMALGER, ',');
  EXPECT_EQ(cfg.EditColor, 0x0F);
  EXPECT_TRUE(backend->Printed().empty());
}

// Repeats a whole string, because std::string(n, c) can only repeat a single byte and the umlauts
// here take two.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One line of the table below. The text may hold several settings lines: a good value followed by
// a bad one shows whether the bad one is ignored or resets the key.
struct KeyCase {
  std::string line;
  std::function<bool(const TConfig&)> check;
};

// The keys do not share one rule for bad values, and the table pins each down. A second GEBUEHR1 x
// keeps the 2 read before, while GEBUEHR2 x sets 0. SORTIEREN 9 becomes 1, but SORTIEREN x becomes
// 0. MYPORT and MYTIMEOUT ignore values out of range. Yes is also spelled differently: DISKRET
// takes 1 and not J, MYFLUSH takes J and not 1, and SPARKLINE takes ja or 1.
TEST_F(ConfigTest, KeyTable) {
  // The line limit counts characters: the key MYDB with its blank takes 5 of the 255 and the x
  // another 125, so 125 of the 200 umlauts remain, which are 250 bytes. WAEHRUNG is cut by
  // characters too: four umlauts in UTF-8 leave three, stored as three CP850 bytes.
  const KeyCase cases[] = {
      {"WGETSET set a=1;kommentar", [](auto& c) { return c.WGETSET == "set a=1"; }},
      // the comment after a quoted value goes: it would run as a command
      {"WGETOPTIONS \"-q\" ; Kommentar", [](auto& c) { return c.WGETOPTIONS == "\"-q\""; }},
      {"WGETOPTIONS \"--header=a;b\" -q ; c", [](auto& c) { return c.WGETOPTIONS == "\"--header=a;b\" -q"; }},
      {"WGETOPTIONS -q -e \"http_proxy=h:1\" 'x y' a\\&b", [](auto& c) {
         return c.WGETOPTIONS == "-q -e \"http_proxy=h:1\" 'x y' a\\&b"; }},
      {"sortieren 9", [](auto& c) { return c.SORTIEREN == 1; }},
      {"SORTIEREN 3", [](auto& c) { return c.SORTIEREN == 3; }},
      {"SORTIEREN x", [](auto& c) { return c.SORTIEREN == 0; }},
      {"COLORNORMAL 256", [](auto& c) { return c.COLORNORMAL == 0x1F; }},
      {"COLORNORMAL 17", [](auto& c) { return c.COLORNORMAL == 17; }},
      {"COLORWARNHI 0", [](auto& c) { return c.COLORWARNHI == 0; }},
      {"DISKRET 1", [](auto& c) { return c.DISKRET; }},
      {"DISKRET J", [](auto& c) { return !c.DISKRET; }},
      {"SPARKLINE ja", [](auto& c) { return c.SPARKLINE; }},
      {"SPARKLINE Ja", [](auto& c) { return c.SPARKLINE; }},
      {"SPARKLINE 1", [](auto& c) { return c.SPARKLINE; }},
      {"SPARKLINE nein", [](auto& c) { return !c.SPARKLINE; }},
      {"MYFLUSH J", [](auto& c) { return c.MYFLUSH; }},
      {"MYFLUSH 1", [](auto& c) { return !c.MYFLUSH; }},
      {"WGETLOESCHEN 1", [](auto& c) { return c.WGETLOESCHEN; }},
      {"KURSELOESCHEN 1", [](auto& c) { return c.KURSELOESCHEN; }},
      {"KOMMAFEHLER x", [](auto& c) { return c.KOMMAFEHLER == 0; }},
      {"KOMMAFEHLER -5", [](auto& c) { return c.KOMMAFEHLER == 0; }},
      {"KOMMAFEHLER 4", [](auto& c) { return c.KOMMAFEHLER == 4; }},
      {"ADDCHART 7\nADDCHART x", [](auto& c) { return c.ADDCHART == 7; }},
      {"GEBUEHR1 1,5", [](auto& c) { return c.GEBUEHR1 == 1.5; }},
      {"GEBUEHR1 2\nGEBUEHR1 x", [](auto& c) { return c.GEBUEHR1 == 2; }},
      {"GEBUEHR2 2\nGEBUEHR2 x", [](auto& c) { return c.GEBUEHR2 == 0; }},
      {"GEBUEHR3 0.25", [](auto& c) { return c.GEBUEHR3 == 0.25; }},
      {"SEPGER \";\"", [](auto& c) { return c.SEPGER == ';'; }},
      {"DECIMALUSA \".\"", [](auto& c) { return c.DECIMALUSA == '.'; }},
      {"SEPUSA \"\t\"", [](auto& c) { return c.SEPUSA == '\t'; }},
      {"DECIMALGER x", [](auto& c) { return c.DECIMALGER == ','; }},
      {"WAEHRUNG euro", [](auto& c) { return c.WAEHRUNG == "eur"; }},
      {"STEUERFREI 365", [](auto& c) { return c.STEUERFREI == 365; }},
      {"STEUERFREI -1", [](auto& c) { return c.STEUERFREI == 0; }},
      {"MYPASSWORDgeheim", [](auto& c) { return c.MYPASSWORD == "geheim" && c.PasswordGiven; }},
      {"MYPASSWORD", [](auto& c) { return c.MYPASSWORD.empty() && c.PasswordGiven; }},
      {"MYUSER otto", [](auto& c) { return !c.PasswordGiven; }},
      {"MYPORT 3307", [](auto& c) { return c.MYPORT == 3307; }},
      {"MYPORT 3307\nMYPORT 0\nMYPORT 70000\nMYPORT x", [](auto& c) { return c.MYPORT == 3307; }},
      {"MYUSER otto", [](auto& c) { return c.MYTIMEOUT == 30; }},
      {"MYTIMEOUT 5\nMYTIMEOUT 0\nMYTIMEOUT 3601\nMYTIMEOUT x", [](auto& c) { return c.MYTIMEOUT == 5; }},
      {"MyUser Otto", [](auto& c) { return c.MYUSER == "Otto"; }},
      {"MYHOST  \t db.local  ", [](auto& c) { return c.MYHOST == "db.local"; }},
      {"MYDB depot", [](auto& c) { return c.MYDB == "depot"; }},
      {"KURSEFILE k.txt", [](auto& c) { return c.KURSEFILE == "k.txt"; }},
      {"WGETPATHW32 c:\\wget.exe", [](auto& c) { return c.WGETPATHOS2.empty(); }},
      {"MYDB a\nMYDB b", [](auto& c) { return c.MYDB == "b"; }},
      // a UTF-8 file gives the same CP850 texts as a CP850 one ...
      {"WAEHRUNG \xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", [](auto& c) { return c.WAEHRUNG == "\x8E\x99\x9A"; }},
      {"WAEHRUNG \x8E\x99\x9A\xE1", [](auto& c) { return c.WAEHRUNG == "\x8E\x99\x9A"; }},
      // ... but what goes to the system keeps the bytes as written
      {"WGETSET Gr\xC3\xBC\xC3\x9F" "e", [](auto& c) { return c.WGETSET == "Gr\xC3\xBC\xC3\x9F" "e"; }},
      {"MYPASSWORD g\xC3\xBCltig\xE2\x82\xAC", [](auto& c) { return c.MYPASSWORD == "g\xC3\xBCltig\xE2\x82\xAC"; }},
      {"MYUSER j\xC3\xBCrgen", [](auto& c) { return c.MYUSER == "j\xC3\xBCrgen"; }},
      {"MYDB b\xC3\xB6rse", [](auto& c) { return c.MYDB == "b\xC3\xB6rse"; }},
      {"WGETOPTIONS -q --header=\"X: \xC3\xA4\"", [](auto& c) { return c.WGETOPTIONS == "-q --header=\"X: \xC3\xA4\""; }},
      // ... and a CP850 file's text goes there as the same characters in UTF-8
      {"MYPASSWORD g\x81ltig", [](auto& c) { return c.MYPASSWORD == "g\xC3\xBCltig"; }},
      {"MYUSER j\x81rgen", [](auto& c) { return c.MYUSER == "j\xC3\xBCrgen"; }},
      // a byte-order mark in front is no part of the first key
      {"\xEF\xBB\xBFMYDB bom", [](auto& c) { return c.MYDB == "bom"; }},
      // 255 characters of a line, not bytes
      {"MYDB " + std::string(125, 'x') + Repeat("\xC3\xBC", 200),
       [](auto& c) { return c.MYDB == std::string(125, 'x') + Repeat("\xC3\xBC", 125); }},
      {"ZEICHENSATZ CP850", [](auto& c) { return c.ZEICHENSATZ == Zeichensatz::Cp850; }},
      {"zeichensatz cp850", [](auto& c) { return c.ZEICHENSATZ == Zeichensatz::Cp850; }},
      {"ZEICHENSATZ CP850\nZEICHENSATZ UTF8", [](auto& c) { return c.ZEICHENSATZ == Zeichensatz::Utf8; }},
      {"MYDB x", [](auto& c) { return c.ZEICHENSATZ == Zeichensatz::Utf8; }},
      {"CSVFORM deutsch", [](auto& c) { return c.CSVFORM == CsvForm::Deutsch; }},
      {"CSVFORM DEUTSCH\nCSVFORM englisch", [](auto& c) { return c.CSVFORM == CsvForm::Englisch; }},
      {"MYDB x", [](auto& c) { return c.CSVFORM == CsvForm::Englisch; }},
  };
  for (const auto& c : cases) {
    // The defaults are restored for each case, so that no value of the case before can satisfy a
    // check.
    cfg = TConfig{};
    // The line ends with CR LF here, so a carriage return left on the value would break the
    // comparisons.
    EXPECT_EQ(Read(c.line + "\r\n"), -1) << c.line;
    EXPECT_TRUE(c.check(cfg)) << c.line;
    // The console is not renewed in this loop, so one unexpected message also fails the cases
    // after it; the first one reported is the cause.
    EXPECT_TRUE(backend->Printed().empty()) << c.line << ": " << Printed();
  }
}

TEST_F(ConfigTest, UnknownTokensAreReportedAndSkipped) {
  // MYDB without a value is reported like an unknown key, unlike MYPASSWORD, which may stand
  // alone. Reading goes on after each report, so MYUSER still arrives.
  EXPECT_EQ(Read("MYDB\nFOO bar\nMYUSER otto\n"), -1);
  EXPECT_EQ(cfg.MYUSER, "otto");
  auto lines = backend->Printed();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Unknown token: \xAFMYDB\xAE in file \xAFMyZintra.Cfg\xAE line 1");
  // The literal is split after \xAF because a hex escape takes in every hex digit that follows,
  // and the F of FOO is one.
  EXPECT_EQ(lines[1], "Unknown token: \xAF" "FOO\xAE in file \xAFMyZintra.Cfg\xAE line 2");
  EXPECT_EQ(backend->Beeps(), 2);
}

TEST_F(ConfigTest, MissingBookmarkFileStopsReadingWith2000) {
  // The missing file ends the reading at its own line, so the MYDB after it must stay empty.
  EXPECT_EQ(Read("BOOKMARKS nirgends.htm\nMYDB spaeter\n"), 2000);
  EXPECT_TRUE(cfg.MYDB.empty());
  EXPECT_EQ(cfg.ZINTRAPFAD, dir.path());
  auto lines = backend->Printed();
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 can match only at the start, so a result of 0 means that the line begins
  // with this text.
  EXPECT_EQ(lines[0].rfind("Bookmark Datei nicht gefunden: /", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "-> terminating MyZintra v1.21 (19.12.2002)");
}

TEST_F(ConfigTest, FileChecks) {
  const std::string p = dir.path();
  dir.Write("zintra.exe", "");
  dir.Write("netscape.exe", "");
  dir.Write("wget", "");
  dir.Write("bookmark.htm", "");
  // The path is given without its final slash and must come back with it. NETSCAPE names a
  // directory in which netscape.exe is looked for, whereas WGETPATHOS2 and BOOKMARKS name the file
  // itself.
  EXPECT_EQ(Read("ZINTRAPFAD " + p.substr(0, p.size() - 1) + "\nNETSCAPE " + p +
                 "\nWGETPATHOS2 " + p + "wget\nBOOKMARKS " + p + "bookmark.htm\n"),
            -1)
      << Printed();
  EXPECT_EQ(cfg.ZINTRAPFAD, p);
  EXPECT_EQ(cfg.NETSCAPE, p);
  EXPECT_EQ(Read("NETSCAPE /nirgends\n"), 2000);
  // Earlier output is still in the backend, hence back() for the latest line. The searches below
  // stay distinct because each failing path gives a different message.
  EXPECT_EQ(backend->Printed().back(), "-> terminating MyZintra v1.21 (19.12.2002)");
  EXPECT_NE(Printed().find("Datei nicht gefunden: /nirgends/netscape.exe"), std::string::npos);
  EXPECT_EQ(Read("ZINTRAPFAD /nirgends\n"), 2000);
  EXPECT_NE(Printed().find("ZintraPfad nicht gefunden: /nirgends/"), std::string::npos);
  EXPECT_EQ(Read("WGETPATHOS2 /nirgends/wget\n"), 2000);
  EXPECT_NE(Printed().find("Datei nicht gefunden: /nirgends/wget"), std::string::npos);
}

// A path with an umlaut reaches the file system as its characters in UTF-8,
// whether the settings file is UTF-8 or CP850; messages show it readable.
TEST_F(ConfigTest, PathsWithUmlautsAreTheFileSystemsBytes) {
  const std::string p = dir.path() + "j\xC3\xBCrgen/";
  std::filesystem::create_directories(p);
  for (const char* name : {"zintra.exe", "netscape.exe", "wget", "bookmark.htm"})
    dir.Write(std::string("j\xC3\xBCrgen/") + name, "");
  const auto lines = [](const std::string& path) {
    return "ZINTRAPFAD " + path + "\nNETSCAPE " + path + "\nWGETPATHOS2 " + path + "wget\nBOOKMARKS " + path +
           "bookmark.htm\n";
  };
  // The same directory with its umlaut as the single CP850 byte 0x81.
  const std::string p850 = dir.path() + "j\x81rgen/";
  // 0x81 and 0x8E on their own are not valid UTF-8, so the second file has to be taken as CP850.
  // Both files must lead to the same paths in UTF-8.
  for (const std::string& file : {lines(p), lines(p850) + "WAEHRUNG \x8E\n"}) {
    EXPECT_EQ(Read(file), -1) << Printed();
    EXPECT_EQ(cfg.ZINTRAPFAD, p);
    EXPECT_EQ(cfg.NETSCAPE, p);
    EXPECT_EQ(cfg.WGETPATHOS2, p + "wget");
    EXPECT_EQ(cfg.BOOKMARKS, p + "bookmark.htm");
  }
  EXPECT_EQ(Read("ZINTRAPFAD /nirgends/j\xC3\xBCrgen\n"), 2000);
  // The two successful reads printed nothing, so the first line belongs to this failure. It is
  // CP850 again, because it goes to the console.
  EXPECT_EQ(backend->Printed().front(), "ZintraPfad nicht gefunden: /nirgends/j\x81rgen/");
}

// A CP850 settings file's account, password and paths are its characters:
// they log in and are found as UTF-8, as the same file written in UTF-8 would.
TEST_F(ConfigTest, ACp850FileLogsInWithUmlautsAndFindsItsPath) {
  test::TestDatabase tdb{"cp850_login"};
  // Accounts belong to the whole server, not to the test database. The process id keeps test runs
  // at the same time from using the same one.
  const std::string user850 = "j\x81rgen" + std::to_string(getpid());
  // The hash is made from the password's UTF-8 bytes, so the login below succeeds only if the
  // CP850 password from the file is converted before it is sent.
  const std::string hash = tdb.Scalar("select password(convert(X'6772C3BCC39F' using utf8mb4)) as v");
  tdb.Exec("create user '" + user850 + "'@'localhost' identified by password '" + hash + "'");
  tdb.Exec("grant all on `" + tdb.name() + "`.* to '" + user850 + "'@'localhost'");
  std::filesystem::create_directories(dir.path() + "k\xC3\xB6ln");
  dir.Write("k\xC3\xB6ln/zintra.exe", "");

  EXPECT_EQ(Read("MYHOST localhost\nMYUSER " + user850 + "\nMYPASSWORD gr\x81\xE1\nMYDB " + tdb.name() +
                 "\nZINTRAPFAD " + dir.path() + "k\x94ln\n"),
            -1)
      << Printed();
  EXPECT_EQ(cfg.ZINTRAPFAD, dir.path() + "k\xC3\xB6ln/");
  Database db;
  // A failed login is recorded without leaving the test, so the account is still dropped at the
  // end.
  EXPECT_NO_THROW(OpenDatabase(db, cfg, *con)) << Printed();
  EXPECT_TRUE(db.IsOpen());
  db.Close(false);
  // Dropping the test database would not remove the account.
  tdb.Exec("drop user '" + user850 + "'@'localhost'");
}

TEST_F(ConfigTest, SecondReadStartsFromDefaultsButKeepsNoWget) {
  // NoWget comes from the command line and not from the file, so a second read must not lose it.
  // The other two fields are settings and fall back to their defaults.
  cfg.NoWget = true;
  cfg.SORTIEREN = 4;
  cfg.DISKRET = true;
  EXPECT_EQ(Read("MYDB x\n"), -1);
  EXPECT_TRUE(cfg.NoWget);
  EXPECT_EQ(cfg.SORTIEREN, 0);
  EXPECT_FALSE(cfg.DISKRET);
}

TEST_F(ConfigTest, HostileFilesNeverCrash) {
  std::string garbage;
  // 7919 is odd, so any 256 consecutive steps produce each byte value once, NUL included.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
  // The explicit length keeps the NUL bytes in the first text; the constructor from a plain
  // literal would stop at the first one. The last text has numbers too large or in an unexpected
  // form and separators without a usable value, and must still be read to its end.
  const std::string files[] = {
      std::string("MYDB a\0b\nMYUSER \0\n", 19),
      garbage,
      "MYDB " + std::string(10000, 'x') + "\n",
      std::string(10000, ';'),
      "SEPGER\nSEPGER \"\nCOLORPLUS 99999999999999999999\nSTEUERFREI 1e9\n",
  };
  for (const auto& f : files) {
    cfg = TConfig{};
    int code = Read(f);
    // NUL bytes make a file no settings file
    EXPECT_EQ(code, f.find('\0') == std::string::npos ? -1 : 2000);
    // The line of 10000 x is cut to 255 characters, of which the key and its blank take 5, so 250
    // are left for the value.
    EXPECT_LE(cfg.MYDB.size(), 255u);
  }
}

TEST_F(ConfigTest, TheLogNamesAnUnknownKeyButNeverItsValue) {
  EXPECT_EQ(Read("MYDB x\nMYPASSWORT Geheim-4711\n"), -1);
  const std::string log = dir.Read("MyZintra.Log");
  // The log is UTF-8: » and «.
  EXPECT_NE(log.find("Unknown token: \xC2\xBBMYPASSWORT\xC2\xAB in file \xC2\xBBMyZintra.Cfg\xC2\xAB line 2"),
            std::string::npos)
      << log;
  // Only the first part of the value is searched for, so a shortened copy in the log would be
  // noticed too.
  EXPECT_EQ(log.find("Geheim"), std::string::npos) << log;
}

// A mistyped password key shows its key only, on the terminal as in the log.
TEST_F(ConfigTest, AnUnknownLineShowsItsKeyNeverItsValue) {
  EXPECT_EQ(Read("MYPASWORD geheim123\nMYDB x\n"), -1);
  EXPECT_EQ(cfg.MYDB, "x");
  ASSERT_EQ(backend->Printed().size(), 1u);
  EXPECT_EQ(backend->Printed()[0], "Unknown token: \xAFMYPASWORD\xAE in file \xAFMyZintra.Cfg\xAE line 1");
  EXPECT_EQ(dir.Read("MyZintra.Log").find("geheim"), std::string::npos);
}

// The wait after an unknown line takes any key, but Alt-X there ends the
// program as the user meant: with code 0, before anything further is read.
TEST_F(ConfigTest, AltXAtTheWaitAfterAnUnknownLineEndsTheProgram) {
  backend->PushKey(CharKey('x'));
  EXPECT_EQ(Read("FOO 1\nMYUSER otto\n"), -1);
  EXPECT_EQ(cfg.MYUSER, "otto");
  // The wait took exactly the one key pushed, and reading went on with the next line.
  EXPECT_EQ(backend->KeysLeft(), 0u);
  // A new console, so that the output and keys of the first half do not count in the second.
  SetUp();
  backend->PushKeys({ExtKey(keys::kAltX), CharKey('x')});
  EXPECT_EQ(Read("FOO 1\nMYUSER otto\n"), 0);
  EXPECT_TRUE(cfg.MYUSER.empty());
  // The x pushed after Alt-X is still there: the program ended without asking for another key.
  EXPECT_EQ(backend->KeysLeft(), 1u);
}

TEST_F(ConfigTest, ControlCharactersAreShownNeverSent) {
  // A control character is shown as a caret and the character 0x40 above it: 0x1B becomes ^[ and
  // 0x07 becomes ^G, while 0x7F is shown as ^?. The semicolon after the open quote starts no
  // comment, but the key still ends at the blank, so the y is left out as its value.
  EXPECT_EQ(Read("X\"\x1B]2;t\x07\x1B[2J\x7F y\n"), -1);
  ASSERT_EQ(backend->Printed().size(), 1u);
  EXPECT_EQ(backend->Printed()[0],
            "Unknown token: \xAFX\"^[]2;t^G^[[2J^?\xAE in file \xAFMyZintra.Cfg\xAE line 1");
  // The same rule holds for a path in an error message, not just for unknown keys.
  EXPECT_EQ(Read("WGETPATHOS2 /nirgends/\x1B[2J\n"), 2000);
  EXPECT_NE(Printed().find("Datei nicht gefunden: /nirgends/^[[2J"), std::string::npos) << Printed();
  for (const std::string& line : backend->Printed())
    for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line;
}

// A file that is no settings file gives one message, not a key wait per line.
TEST_F(ConfigTest, AFileThatIsNoTextEndsWith2000AtOnce) {
  std::string random;
  // The term i / 251 shifts the sequence as it goes, so the bytes do not simply repeat every 256.
  for (int i = 1; i <= 65536; ++i) random += static_cast<char>((i * 7919 + i / 251) % 256);
  std::string unknown20, unknown21 = "WURST 1\n";
  // A known line stands before each unknown one, so the limit counts the unknown lines of the
  // whole file and not those in a row.
  for (int i = 0; i < 20; ++i) unknown20 += "MYDB x\nWURST " + std::to_string(i) + "\n";
  // One more in front makes 21, which is over the limit. The file must then be refused before any
  // line is reported, since just one message is expected.
  unknown21 += unknown20;
  struct Case {
    const char* what;
    std::string content;
    int code;
    int waits;
  } cases[] = {
      {"64 KB of random bytes", random, 2000, 0},
      {"one NUL byte", std::string("MYDB x\nMYUSER a\0b\n", 19), 2000, 0},
      {"21 unknown lines", unknown21, 2000, 0},
      {"20 unknown lines are still reported one by one", unknown20, -1, 20},
  };
  for (const Case& c : cases) {
    SetUp();
    cfg = TConfig{};
    EXPECT_EQ(Read(c.content), c.code) << c.what;
    // A refused file beeps once for its single message; otherwise there is one beep for each
    // unknown line.
    EXPECT_EQ(backend->Beeps(), c.waits == 0 ? 1 : c.waits) << c.what;
    if (c.code == 2000) {
      ASSERT_EQ(backend->Printed().size(), 1u) << c.what << ": " << Printed();
      EXPECT_EQ(backend->Printed()[0],
                "Keine g\x81ltige Einstellungsdatei: " + dir.path() + "MyZintra.Cfg");
    } else {
      EXPECT_EQ(backend->Printed().size(), 20u) << c.what;
    }
  }
}

TEST_F(ConfigTest, WgetOptionsThatWouldRunCommandsAreRefused) {
  // The value ends up in a shell command. Double quotes do not help against $( ), which the shell
  // still runs inside them. An open quote or a backslash at the end would take in what follows the
  // value, and an unquoted # would turn the rest of the line into a comment.
  for (const char* value : {"\"-q\" | touch x", "\"-q\" && touch x", "-q & touch x",
                            "\"$(touch x)\"", "`touch x`", "-q $(touch x)", "\"-q", "-q 'x",
                            "-q #x", "-q (x)", "-q \\"}) {
    SetUp();
    EXPECT_EQ(Read(std::string("WGETOPTIONS ") + value + "\nMYDB spaeter\n"), 2000) << value;
    // Reading stops at the refused line, so the MYDB after it is not reached. No reset of cfg is
    // needed, as each read starts from the defaults.
    EXPECT_TRUE(cfg.MYDB.empty()) << value;
    ASSERT_EQ(backend->Printed().size(), 2u) << value << ": " << Printed();
    EXPECT_EQ(backend->Printed()[0].rfind("WGETOPTIONS abgelehnt: ", 0), 0u) << value;
  }
}

// A redirection or here-document would create files or take the command
// file's next lines (and a holding's text in them) as its input; quoted or
// escaped, the same characters are plain text for wget.
TEST_F(ConfigTest, WgetOptionsRedirectionsAreRefusedTheirQuotedTextIsNot) {
  // Operators are refused with or without a file number in front and in their longer forms, such
  // as >| and <<<. The accepted values hold the same characters in single quotes, in double quotes
  // or after a backslash.
  const struct {
    const char* value;
    bool accepted;
  } cases[] = {
      {"-q >F", false},          {"-q <>F", false},        {"-q 2>F", false},
      {"-q >>F", false},         {"-q <F", false},         {"-q >&2", false},
      {"-q 2<&0", false},        {"-q >|F", false},        {"-q <<X", false},
      {"-q <<-X", false},        {"-q <<<x", false},       {"-q 1>F", false},
      {"-q --header=\"a>b\"", true}, {"-q 'x<y' '<<X'", true}, {"-q a\\>b", true},
      {"-q --post-data=\"a<<<b\"", true},
  };
  for (const auto& c : cases) {
    SetUp();
    cfg = TConfig{};
    EXPECT_EQ(Read(std::string("WGETOPTIONS ") + c.value + "\nMYDB danach\n"), c.accepted ? -1 : 2000)
        << c.value;
    EXPECT_EQ(cfg.MYDB, c.accepted ? "danach" : "") << c.value;
    if (c.accepted) {
      // An accepted value is kept exactly as written, with its quotes and backslashes, because the
      // shell still needs them.
      EXPECT_EQ(cfg.WGETOPTIONS, c.value);
    } else {
      ASSERT_FALSE(backend->Printed().empty()) << c.value;
      EXPECT_EQ(backend->Printed()[0].rfind("WGETOPTIONS abgelehnt: ; | & ( ) < > ", 0), 0u) << c.value;
    }
  }
}

// A path that is no regular file cannot be opened as the settings file.
TEST_F(ConfigTest, ADirectoryOrFifoIsNoSettingsFile) {
  std::filesystem::create_directory(dir.path() + "MyZintra.Cfg");
  // The reader is called directly here, since Read() would first try to write a file at the path
  // the directory occupies.
  TConfig c;
  try {
    ReadConfigFile(c, *con);
    // FAIL returns from the test, so the checks below run only when the reader has thrown.
    FAIL();
  } catch (const ExitProgram& e) {
    EXPECT_EQ(e.code, 2001);
  }
  // The two lines of the message, then where the program looked.
  ASSERT_EQ(backend->Printed().size(), 3u);
  EXPECT_EQ(backend->Printed()[0], "Kann \xAF" + dir.path() + "MyZintra.Cfg\xAE nicht \x94" "ffnen.");
  EXPECT_EQ(backend->Printed()[2].rfind("Programmverzeichnis: " + dir.path(), 0), 0u);
  EXPECT_EQ(backend->Printed()[1].rfind("Is a directory-> fataler Fehler", 0), 0u);

  // The directory has to go first, because mkfifo fails on a path that exists.
  std::filesystem::remove(dir.path() + "MyZintra.Cfg");
  // Opening a FIFO to read normally blocks until someone opens it to write, and nobody does here.
  // A reader that opened it like a regular file would hang the test.
  ASSERT_EQ(mkfifo((dir.path() + "MyZintra.Cfg").c_str(), 0600), 0);
  try {
    ReadConfigFile(c, *con);  // returns: nothing is read from the FIFO
    FAIL();
  } catch (const ExitProgram& e) {
    EXPECT_EQ(e.code, 2001);
  }
}

TEST_F(ConfigTest, MissingFileEndsWith2001) {
  TConfig c;
  try {
    // Nothing has written MyZintra.Cfg in this test, so opening it fails with error 2, which the
    // log line below must carry.
    ReadConfigFile(c, *con);
    FAIL();
  } catch (const ExitProgram& e) {
    EXPECT_EQ(e.code, 2001);
  }
  auto lines = backend->Printed();
  ASSERT_EQ(lines.size(), 3u);
  // The literal is split after \x94 because the f that follows is a hex digit and would become
  // part of the escape.
  EXPECT_EQ(lines[0], "Kann \xAF" + dir.path() + "MyZintra.Cfg\xAE nicht \x94" "ffnen.");
  EXPECT_EQ(lines[1], "No such file or directory-> fataler Fehler, MyZintra v1.21 (19.12.2002) wird abgebrochen!");
  // The name in brackets tells where the directory came from, here the environment variable
  // MYZINTRA_DIR.
  EXPECT_EQ(lines[2], "Programmverzeichnis: " + dir.path() + " (MYZINTRA_DIR)");
  EXPECT_NE(dir.Read("MyZintra.Log").find("ReadConfigFile rc:2 - No such file or directory"),
            std::string::npos);
}

}  // namespace
}  // namespace zintra
