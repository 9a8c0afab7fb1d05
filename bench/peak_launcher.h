// A program's own peak memory. Until it execs, a forked child counts the
// pages it shares with the process that forked it, and the kernel keeps
// that count as the child's peak; the benchmark holds every database's
// state, so it starts each program through a fresh copy of itself, which
// is small, and that copy reports the program's peak.
#pragma once
#include <string>
#include <vector>

namespace zintra::bench {

// The arguments that start path with args through the launcher; it writes
// the program's peak resident set in KB as text to the descriptor peakFd.
std::vector<std::string> PeakLauncherArgs(int peakFd, const std::string& path,
                                          const std::vector<std::string>& args);

// When argv is such a start: runs the program, writes its peak and returns
// the program's exit code (128 + signal when a signal ended it); -1 otherwise.
int RunPeakLauncher(int argc, char** argv);

}  // namespace zintra::bench
