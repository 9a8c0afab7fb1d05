// The download command file "MyWGet.Cmd": a POSIX shell script in which each
// line lets wget save the answer of one quote request as a file.
#pragma once
#include <string>

namespace zintra {

struct App;
struct TConfig;
struct Portfolio;

// Loads every depot's holdings and writes the file, unless /NOWGET was given.
// With reload the current depot is loaded and sorted again afterwards;
// without it the table keeps every depot's holdings in display order.
void WriteWGetCmd(App& app, bool reload);

// The file's text for the holdings in the table (which it sorts).
std::string BuildWGetCmd(const TConfig& cfg, Portfolio& pf);

// One wget line: program, options as the user wrote them, output file, URL.
std::string WGetLine(const TConfig& cfg, const std::string& outputFile, const std::string& url);

}  // namespace zintra
