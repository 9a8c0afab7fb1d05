// The options of the command line handled after the start: /ELx, /ESx and
// /EXx (write the list, the short list or the spreadsheet of depot x and
// end), /VERLAUF[x] (fill the quote history of depot x, or of every depot,
// and end; with /VON:dd.mm.yyyy from that day instead of each purchase)
// and /NOWGET. The
// usage text and --version come before the start (early_options.h).
#pragma once
#include <string>
#include <vector>

namespace zintra {

struct App;

// Looks at app.args in order. The export options end the program
// (ExitProgram 4000; 4001 when the file could not be written; after any
// other failure 0 for /EL, 4000 for /ES, 4002 for /EX; /VERLAUF: 4000, 4003
// when a source failed for a holding, 4004 when nothing could be fetched);
// /NOWGET sets cfg.NoWget.
void ParseCommandLine(App& app);

// Whether args name an export (/ELx, /ESx or /EXx) or /VERLAUF: such a run
// ends before the key loop and needs no run lock (a backfill from cron runs
// while the program is open; it only adds rows of days that have none).
bool NamesExport(const std::vector<std::string>& args);

}  // namespace zintra
