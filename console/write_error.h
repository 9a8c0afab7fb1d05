// A file the program could not write is never a silent loss.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

class Console;
struct TConfig;

// The log line operation + " rc:" + err + " - " + message; an error box
// "Kann »path« nicht schreiben:" with the message; and the same text as a
// line on standard output (it comes out when the screen ends, so a run
// without a terminal shows it too).
void ReportWriteError(Console& con, const TConfig& cfg, std::string_view operation,
                      const std::string& path, int err);

}  // namespace zintra
