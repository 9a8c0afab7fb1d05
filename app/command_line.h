// The options of the command line: /ELx and /ESx (write the list or the
// short list of depot x and end), /NOWGET, and the usage text (/?, /H, -h, --help).
#pragma once

namespace zintra {

struct App;

// Looks at app.args in order. The export and usage options end the program
// (ExitProgram 4000, or 0 after a failed /EL); /NOWGET sets cfg.NoWget.
void ParseCommandLine(App& app);

}  // namespace zintra
