/*
 * Walks the command-line words from left to right and stops at the first one that settles the run.
 * A word that asks for output prints it and leaves by throwing ExitProgram; a plain return lets
 * the start go on. The directory line built here also closes the usage text and appears when the
 * settings file cannot be opened.
 */
#include "app/early_options.h"

#include "base/program_dir.h"
#include "base/cp850.h"
#include "console/screen.h"
#include "app/app.h"
#include "app/source_self_test.h"
#include "base/exit_codes.h"
#include "base/exit_program.h"
#include "myzintra_version.h"

namespace zintra {

namespace {

constexpr uint8_t kPlainColor = 0x07;

[[noreturn]] void ShowUsage(Console& con) {
  // Texts are CP850 bytes. The literal is split after \x81 because the hex escape would otherwise
  // swallow the "fe" that follows.
  static const char* const kLines[] = {
      "MyZintra Parameter:",
      "",
      "/nowget = MyWGet.Cmd nicht schreiben",
      "/elx  - x = Depot Nummer (1..9) - Liste mit Depot x schreiben und beenden",
      "/esx  - x = Depot Nummer (1..9) - SMS-Liste mit Depot x schreiben und beenden",
      "/exx  - x = Depot Nummer (1..9) - Tabelle (xlsx) mit Depot x schreiben und beenden",
      "/verlaufx - x = Depot Nummer (1..9, ohne: alle) - Kursverlauf nachladen und beenden",
      "/von:tt.mm.jjjj = Verlauf ab diesem Tag statt ab Kaufdatum",
      "z.B. myzintra /el1",
      "--version = Version anzeigen",
      "--quelle NAME SCHLUESSEL = eine Kursquelle pr\x81" "fen (z.B. --quelle yahoo SAP.DE)",
      "--help, -h, /? = diese Hilfe (man MyZintra)",
      "",
  };
  for (const char* line : kLines) con.PrintLine(line, kPlainColor);
  con.PrintLine(ProgramDirLine(), kPlainColor);
  throw ExitProgram{kExitCommandLineEnd};
}

// Expects the upper-cased word; /VERLAUF does not match, so the words after it are still checked.
bool IsExport(const std::string& option) {
  return option.starts_with("/EL") || option.starts_with("/ES") || option.starts_with("/EX");
}

bool IsUsage(const std::string& option) {
  return option.starts_with("/?") || option.starts_with("/H") || option == "-H" ||
         option == "--HELP";
}

}  // namespace

std::string ProgramDirLine() {
  const ProgramDirChoice choice = LocateProgramDir();
  return "Programmverzeichnis: " + Utf8ToCp850IfUtf8(choice.path) + " (" +
         ProgramDirReason(choice.source) + ")";
}

void HandleEarlyOptions(const std::vector<std::string>& args, Console& con) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& parameter = args[i];
    const std::string option = AsciiUpper(parameter);
    // With "/el1 --version" the export wins; with "--version /el1" the version does.
    if (IsExport(option)) return;
    if (IsUsage(option)) ShowUsage(con);
    if (option == "--VERSION") {
      con.PrintLine(std::string("Version ") + kMyZintraVersion, kPlainColor);
      throw ExitProgram{kExitNormal};
    }
    if (option == "--QUELLE")
      RunSourceSelfTest(std::vector<std::string>(args.begin() + i + 1, args.end()), con);
    // Must stay behind the tests for the known options, which start with "-" too.
    if (option.starts_with("-")) {
      con.PrintLine("Unbekannte Option: " + Utf8ToCp850IfUtf8(parameter), kPlainColor);
      ShowUsage(con);
    }
  }
}

}  // namespace zintra
