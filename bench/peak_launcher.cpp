/*
 * Forks, execs the wanted program in the child, waits for it with wait4 and sends its ru_maxrss
 * through a descriptor the launcher was started with. PeakLauncherArgs builds the vector that
 * RunPeakLauncher takes apart again, so both must agree on the positions: flag at 1, descriptor at
 * 2, path at 3, then the program's own arguments.
 */
#include "bench/peak_launcher.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace zintra::bench {

namespace {

constexpr const char* kFlag = "--peak-of";

}  // namespace

std::vector<std::string> PeakLauncherArgs(int peakFd, const std::string& path,
                                          const std::vector<std::string>& args) {
  std::vector<std::string> all = {"zintra_bench", kFlag, std::to_string(peakFd), path};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

int RunPeakLauncher(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[1], kFlag) != 0) return -1;
  const int peakFd = std::atoi(argv[2]);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    // The benchmark stops a program past its budget by killing the launcher.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the launcher died before prctl took effect, no death signal would come; a changed parent
    // id reveals that.
    if (getppid() != parent) _exit(127);
    close(peakFd);
    // argv + 3 begins at the path, so the program finds it as its own argv[0].
    execv(argv[3], argv + 3);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 127;
  const std::string peak = std::to_string(usage.ru_maxrss) + "\n";
  if (write(peakFd, peak.data(), peak.size()) != static_cast<ssize_t>(peak.size())) return 127;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace zintra::bench
