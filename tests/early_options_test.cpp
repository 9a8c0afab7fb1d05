// --version, the usage text and unknown options: answered before the
// settings are read or the server is reached, and without touching a file.
#include <gtest/gtest.h>

#include <filesystem>

#include "myzintra_version.h"
#include "support/run_program.h"
#include "support/test_env.h"

namespace zintra {
namespace {

const std::string kBannerLine = "MyZintra v1.21 (19.12.2002)\n";
const std::string kUsage =
    "MyZintra Parameter:\n"
    "\n"
    "/nowget = MyWGet.Cmd nicht schreiben\n"
    "/elx  - x = Depot Nummer (1..9) - Liste mit Depot x schreiben und beenden\n"
    "/esx  - x = Depot Nummer (1..9) - SMS-Liste mit Depot x schreiben und beenden\n"
    "/exx  - x = Depot Nummer (1..9) - Tabelle (xlsx) mit Depot x schreiben und beenden\n"
    "/verlaufx - x = Depot Nummer (1..9, ohne: alle) - Kursverlauf nachladen und beenden\n"
    "/von:tt.mm.jjjj = Verlauf ab diesem Tag statt ab Kaufdatum\n"
    "z.B. myzintra /el1\n"
    "--version = Version anzeigen\n"
    "--quelle NAME SCHLUESSEL = eine Kursquelle pr\xC3\xBC" "fen (z.B. --quelle yahoo SAP.DE)\n"
    "--help, -h, /? = diese Hilfe (man MyZintra)\n"
    "\n";

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  return names;
}

TEST(EarlyOptions, AnswerWithoutSettingsServerOrFiles) {
  const std::string dirLine = "Programmverzeichnis: ";
  const struct {
    std::vector<std::string> args;
    int exit;
    std::string output;  // after the banner; "" for a run that goes on to the settings
  } cases[] = {
      {{"--version"}, 0, std::string("Version ") + kMyZintraVersion + "\n"},
      {{"--help"}, 4000, kUsage},
      {{"-h"}, 4000, kUsage},
      {{"/?"}, 4000, kUsage},
      {{"/hxyz"}, 4000, kUsage},
      {{"/NOWGET", "--HELP"}, 4000, kUsage},
      {{"--versoin"}, 4000, "Unbekannte Option: --versoin\n" + kUsage},
      {{"-"}, 4000, "Unbekannte Option: -\n" + kUsage},
      {{"foo", "/X", "-x"}, 4000, "Unbekannte Option: -x\n" + kUsage},
      // An export option comes first: the options after it are never looked at.
      {{"/EL1", "--help"}, 2001, ""},
      {{"foo", "/X"}, 2001, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    test::TempProgramDir dir;
    const test::ProgramResult r = test::RunProgram(
        "MyZintra", c.args, {"MYZINTRA_DIR=" + dir.path(), "MYSQL_UNIX_PORT=/nonexistent"});
    EXPECT_EQ(r.exitCode, c.exit & 0xFF) << r.output;
    if (c.exit == 2001) continue;  // the start read the settings
    std::string expected = kBannerLine + c.output;
    if (c.exit == 4000) expected += dirLine + dir.path() + " (MYZINTRA_DIR)\n";
    EXPECT_EQ(r.output, expected);
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{});  // no log, no Charts
  }
}

}  // namespace
}  // namespace zintra
