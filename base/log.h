// The program's log: ProgramDir() + "MyZintra.Log".
#pragma once
#include <string_view>

namespace zintra {

// Appends "Wd dd.mm.yyyy hh:mm message" CR LF; the CP850 message goes in as UTF-8.
void WriteLog(std::string_view message);
// The log line of a failed system call: operation + " rc:" + errno + " - " + its text.
void LogOsError(std::string_view operation, int err);
// The same line for a file that could not be written, its full name in front
// (the file system's bytes, shown as their characters).
void LogFileError(std::string_view path, std::string_view operation, int err);

}  // namespace zintra
