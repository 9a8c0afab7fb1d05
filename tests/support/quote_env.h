// Shared pieces of the quote tests: a program state without a database, and
// a wget stand-in that records the arguments it is started with.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "quotes/quote_readers.h"
#include "support/program_state.h"

namespace zintra::test {

// The program state of the quote tests: no database, the program directory
// as ZINTRAPFAD, ShownDay a Thursday.
struct QuoteApp : ProgramState {
  QuoteApp();
  SilentQuoteRead quiet;
  HeadlessBackend& backend() { return headless(); }
};

// A shell script at dir + "wget stand-in" that appends each call's
// arguments to the file named by $RECORD.
std::string WriteWgetStandIn(const std::string& dir);
// A wget stand-in at dir + name running body, with $out set to the file
// named after -O.
std::string WriteFakeWget(const std::string& dir, const std::string& name, const std::string& body);
// The calls recorded, each the list of its arguments.
std::vector<std::vector<std::string>> ReadRecordedCalls(const std::string& recordFile);
// Runs a command file with /bin/sh in dir; the shell's exit code.
int RunShell(const std::string& scriptPath, const std::string& dir);

}  // namespace zintra::test
