// The codes MyZintra ends with, in one table that README and the man page
// list too. Linux keeps the low byte: the shell sees code & 0xFF (1000 as 232).
#pragma once

namespace zintra {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitTerminal = 1;
// --quelle: the source's answer was not valid (shares 1 with the terminal).
inline constexpr int kExitSourceInvalid = 1;
inline constexpr int kExitNoSession = 1000;
inline constexpr int kExitNoDatabase = 1001;
inline constexpr int kExitDatabaseError = 1002;
inline constexpr int kExitFailure = 1003;
inline constexpr int kExitAlreadyRunning = 1004;
inline constexpr int kExitBadSettings = 2000;
inline constexpr int kExitNoSettingsFile = 2001;
inline constexpr int kExitCommandLineEnd = 4000;
inline constexpr int kExitExportNotWritten = 4001;
inline constexpr int kExitSpreadsheetFailed = 4002;
// /VERLAUF: a source failed for at least one holding (the others are filled).
inline constexpr int kExitBackfillFailed = 4003;
// /VERLAUF: the depot number is no number or names no depot, or the sources
// cannot be read; nothing was fetched.
inline constexpr int kExitBackfillRefused = 4004;

struct ExitCodeRow {
  const char* name;
  int code;
  const char* meaning;
};

inline constexpr ExitCodeRow kExitCodes[] = {
    {"kExitNormal", kExitNormal, "normal end (Alt-X), --version, /EL without a number"},
    {"kExitTerminal", kExitTerminal, "fewer than 18 rows, or TERM unusable; --quelle: the answer was not valid"},
    {"kExitNoSession", kExitNoSession, "the database session cannot be opened"},
    {"kExitNoDatabase", kExitNoDatabase, "the database cannot be selected"},
    {"kExitDatabaseError", kExitDatabaseError, "a database error ended the program"},
    {"kExitFailure", kExitFailure, "another failure ended the program"},
    {"kExitAlreadyRunning", kExitAlreadyRunning, "another MyZintra runs on the database"},
    {"kExitBadSettings", kExitBadSettings, "a setting or the settings file is unusable"},
    {"kExitNoSettingsFile", kExitNoSettingsFile, "MyZintra.Cfg cannot be opened"},
    {"kExitCommandLineEnd", kExitCommandLineEnd, "end of a command-line export or the usage text"},
    {"kExitExportNotWritten", kExitExportNotWritten, "a command-line export could not be written"},
    {"kExitSpreadsheetFailed", kExitSpreadsheetFailed, "/EX: no depot number, or the database failed"},
    {"kExitBackfillFailed", kExitBackfillFailed, "/VERLAUF: a source failed for a holding"},
    {"kExitBackfillRefused", kExitBackfillRefused, "/VERLAUF: no such depot, or the sources unreadable"},
};

}  // namespace zintra
