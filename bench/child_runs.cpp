/*
 * Runs the programs as users start them and gathers time, server statements and peak memory. For
 * each run RunChild prepares the input, reads the server's counter, arms the watchdog and lets
 * Spawn start the program through a launcher, which is this same executable called with other
 * arguments. Spawn collects the output until the pipe closes or the time is up, and takes the peak
 * from a second pipe.
 */
#include "bench/child_runs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "bench/legacy_files.h"
#include "bench/peak_launcher.h"

extern char** environ;

namespace zintra::bench {

namespace {

// A program that does not end this long after its budget is stopped.
constexpr int kGraceMs = 30000;

// code is the exit status, or 128 plus the signal number for a process ended by a signal, such as
// 137 after SIGKILL.
struct Exit {
  int code;
  long peakKb;
  std::string output;
};

// The program's peak as the launcher wrote it to the pipe.
long ReadPeakKb(int fd) {
  std::string text;
  char buf[64];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  return std::atol(text.c_str());
}

Exit Spawn(const std::string& path, const std::vector<std::string>& args, const std::string& dir,
           double budgetMs) {
  int out[2], peak[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe");
  if (pipe(peak) != 0) throw std::runtime_error("no pipe");
  std::vector<std::string> env;
  // An inherited MYZINTRA_DIR is left out, so that the one added below is the only one.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "MYZINTRA_DIR=", 13) != 0) env.push_back(*e);
  env.push_back("MYZINTRA_DIR=" + dir);
  std::vector<std::string> launch = PeakLauncherArgs(peak[1], path, args);
  // argv and envp point into the strings of launch and env, so neither vector may change before
  // execve.
  std::vector<char*> argv;
  for (std::string& a : launch) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start " + path);
  if (pid == 0) {
    const int devnull = open("/dev/null", O_RDONLY);
    // Standard input is no terminal, and errors join the normal output so that a failure message
    // can show both.
    dup2(devnull, 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    close(out[1]);
    close(peak[0]);
    execve("/proc/self/exe", argv.data(), envp.data());
    _exit(127);
  }
  // The parent must give up its write ends, or its reads would never see the end of either pipe.
  close(out[1]);
  close(peak[1]);
  Exit result{-1, 0, ""};
  const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(budgetMs) + kGraceMs);
  char buf[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd p{out[0], POLLIN, 0};
    // Waits only for the time left, with a budget of 2000 ms 32000 ms in all. It is held at 0
    // because a negative timeout makes poll wait without limit.
    if (poll(&p, 1, static_cast<int>(std::max<long>(0, left.count()))) == 0) {
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    result.output.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.peakKb = ReadPeakKb(peak[0]);
  close(peak[0]);
  return result;
}

}  // namespace

// The prepare functions hold db by reference, so it must outlive the list.
std::vector<ChildProgram> ChildPrograms(const BenchDb& db) {
  return {
      {"MyZintra /EL1 (list export)", MYZINTRA_PATH, {"/EL1"}, 160, [&db] { RemoveQuoteFile(db); }, true},
      {"MyZintra /ES1 (short list)", MYZINTRA_PATH, {"/ES1"}, 160, [&db] { RemoveQuoteFile(db); }, true},
      {"ZinToMy, 500 legacy records", ZINTOMY_PATH, {}, 0, [&db] { WriteLegacyDepot(db.dir); }, false},
      {"MyZintra run without a terminal", MYZINTRA_PATH, {}, 0, [&db] { WriteQuoteFile(db); }, true},
  };
}

ChildResult RunChild(const BenchDb& db, const ChildProgram& program, Database& admin, Watchdog& dog,
                     double budgetMs, int runs) {
  ChildResult result;
  result.samples.database = program.database;
  for (int r = 0; r < runs; ++r) {
    program.prepare();
    // With 100 here, 121 afterwards and 5 statements by the watchdog, the program is charged 121 -
    // 100 - 1 - 5 = 15.
    const long before = ServerQuestions(admin);
    const long dogBefore = dog.Statements();
    dog.Arm(budgetMs);
    const auto t0 = Clock::now();
    const Exit e = Spawn(program.path, program.args, db.dir, budgetMs);
    const double ms = MsSince(t0);
    dog.Disarm();
    // The counter also saw this process's own read before and the watchdog.
    const long n = program.database
                       ? ServerQuestions(admin) - before - 1 - (dog.Statements() - dogBefore)
                       : 0;
    result.peakKb = std::max(result.peakKb, e.peakKb);
    // Checked before the exit code, so a run over budget is recorded as cut and ends the series
    // instead of counting as a failure.
    if (dog.Fired()) {
      result.samples.Cut(ms, n);
      break;
    }
    if (e.code != program.exitCode)
      throw std::runtime_error(std::string(program.name) + " ended with " + std::to_string(e.code) +
                               ":\n" + e.output);
    result.samples.Add(ms, n);
  }
  return result;
}

}  // namespace zintra::bench
