// The settings reader on any whole file: it either fills the record within
// its limits or ends the run with the code for a missing named file or a
// file that is no settings file; it never waits for more than 20 keys and
// never sends a control character to the terminal.
#include "app/app.h"
#include "app/config.h"
#include "base/exit_program.h"
#include "console/headless.h"
#include "console/screen.h"
#include "fuzz/fuzz_env.h"

using namespace zintra;
using zintra::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ClearProgramDir();
  fuzz::WriteProgramFile("MyZintra.Cfg", fuzz::AsText(data, size));
  Console con(MakeHeadlessBackend(80, 25));
  TConfig cfg;
  cfg.NoWget = size % 2 == 1;
  int code = 0;
  try {
    ReadConfigFile(cfg, con);
  } catch (const ExitProgram& e) {
    code = e.code;
  }
  Check(code == 0 || code == 2000, "unexpected exit code");
  HeadlessBackend& backend = *AsHeadless(con);
  Check(backend.Beeps() <= 21, "more than 20 key waits");
  for (const std::string& line : backend.Printed())
    for (char c : line)
      Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "control character printed");
  Check(cfg.NoWget == (size % 2 == 1), "NoWget changed");
  // At most 255 characters as written: up to four bytes each in UTF-8. BOOKMARKS
  // is expanded to a full path and left out here.
  constexpr size_t kMaxBytes = 4 * 255;
  for (const std::string* text : {&cfg.KURSEFILE, &cfg.WGETOPTIONS, &cfg.WGETPATHOS2, &cfg.WGETSET,
                                  &cfg.NETSCAPE, &cfg.MYUSER, &cfg.MYHOST, &cfg.MYPASSWORD, &cfg.MYDB})
    Check(text->size() <= kMaxBytes + 1, "text setting longer than 255 characters");
  Check(!cfg.ZINTRAPFAD.empty() && cfg.ZINTRAPFAD.size() <= kMaxBytes + 1, "ZINTRAPFAD empty or too long");
  Check(cfg.WAEHRUNG.size() <= 3, "WAEHRUNG longer than 3");
  Check(cfg.SORTIEREN >= 0 && cfg.SORTIEREN <= 4, "SORTIEREN outside 0..4");
  Check(cfg.STEUERFREI >= 0 && cfg.KOMMAFEHLER >= 0, "negative STEUERFREI or KOMMAFEHLER");
  Check(cfg.EditColor == 0x0F, "EditColor changed");
  return 0;
}
