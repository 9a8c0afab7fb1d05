// Shared pieces of the quote tests: a program state with a headless console
// and its own program directory, holdings, and a wget stand-in that records
// the arguments it is started with.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "console/headless.h"
#include "app/app.h"
#include "quotes/quote_readers.h"
#include "support/test_env.h"

namespace zintra::test {

struct QuoteApp {
  QuoteApp();
  TempProgramDir dir;
  Console con;
  App app;
  SilentQuoteRead quiet;
  HeadlessBackend& backend() { return *AsHeadless(con); }
  std::string Log() const;
};

TAktie& AddHolding(Portfolio& pf, const std::string& wkn, const std::string& symbol,
                   const std::string& boerse, const std::string& waehrung,
                   const std::string& name = "");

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
