// The download command file "MyWGet.Cmd": a POSIX shell script in which each
// line lets wget save the answer of one quote request as a file.
#pragma once
#include <string>

#include "base/file_error.h"

namespace zintra {

struct TConfig;
struct Portfolio;
struct SourcePlan;

// Writes dir + "MyWGet.Cmd" for the table of every depot's holdings: the
// old quote files' lines when `classic`, then the plan's requests.
bool WriteWGetCmdFile(const TConfig& cfg, const std::string& dir, const Portfolio& all, const SourcePlan& plan,
                      bool classic, FileError* error);
// A command file written whole, executable.
bool WriteCmdFile(const std::string& path, const std::string& text, FileError* error);

// The file's text for the holdings in the table, in UTF-8
// like the file system: the settings' paths and shell text as the user wrote
// them, names and addresses from the holdings converted from CP850.
std::string BuildWGetCmd(const TConfig& cfg, const Portfolio& pf);
// The same with the quote sources: the old lines when `classic`, then the plan's.
std::string BuildWGetCmd(const TConfig& cfg, const Portfolio& pf, const SourcePlan& plan, bool classic);
// The second round's file: the plan's requests under the same interruption trap.
std::string BuildSourceRoundCmd(const TConfig& cfg, const SourcePlan& plan);

// One wget line: program, options as the user wrote them, output file name
// and URL (both CP850 texts of the holdings).
// The wget the settings name (WGETPATHOS2), else "wget" from PATH.
std::string WgetProgram(const TConfig& cfg);

std::string WGetLine(const TConfig& cfg, const std::string& outputFile, const std::string& url);

}  // namespace zintra
