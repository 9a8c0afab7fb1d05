// A file the program could not write is never a silent loss.
#pragma once
#include <string>
#include <string_view>

namespace zintra {

struct Session;
struct FileError;

// The log line path + " " + operation + " rc:" + err + " - " + message; an error box
// "Kann »path« nicht schreiben:" with the message; and the same text as a
// line on standard output (it comes out when the screen ends, so a run
// without a terminal shows it too).
void ReportWriteError(Session& s, std::string_view operation, const FileError& failure);

// "Kann »path« nicht schreiben:", the first line of the report.
std::string CannotWriteText(const FileError& failure);

}  // namespace zintra
