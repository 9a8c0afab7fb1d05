// Starting other programs: without a shell, argv[0] looked up on PATH.
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zintra {

struct ChildResult {
  bool started = false;
  bool succeeded = false;  // ended by itself with exit code 0
  std::string output;      // its standard output, when captured
};

// A helper tool: input on its standard input, its standard output captured
// when asked (at most 64 KB kept), standard error discarded; it gets the
// time given, then it is killed.
ChildResult RunTool(const std::vector<std::string>& argv, std::string_view input, bool capture,
                    std::chrono::milliseconds timeout);

// A program that takes over the terminal (standard input, output and error
// as ours); waits for its end, ignoring Ctrl-C and Ctrl-\ meanwhile as the
// child gets them.
ChildResult RunOnTerminal(const std::vector<std::string>& argv);

// A program watched while it runs, in a process group of its own: standard
// input from /dev/null, its standard output and error read line by line
// into line(). stop() is asked after each line and ten times a second; once
// it says so, the group gets SIGTERM, twice a second until it has ended
// (SIGKILL when it has not ended five seconds later). Returns when the program has ended.
ChildResult RunWatched(const std::vector<std::string>& argv, const std::function<void(const std::string&)>& line,
                       const std::function<bool()>& stop);

}  // namespace zintra
