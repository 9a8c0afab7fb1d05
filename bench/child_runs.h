// The real programs as child processes: MyZintra with a command-line export
// or without a terminal, and ZinToMy; time, the statements the server
// counted for them, and their peak memory.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "bench/fixture.h"
#include "bench/timing.h"
#include "bench/watchdog.h"

namespace zintra::bench {

struct ChildProgram {
  const char* name;
  std::string path;
  std::vector<std::string> args;
  int exitCode;                   // the code of a run that did its job
  std::function<void()> prepare;  // before each run, not timed
  bool database;                  // false: the program touches no database
};

struct ChildResult {
  Samples samples;
  long peakKb = 0;  // largest resident set of the runs
};

// The programs the benchmark runs on db's program directory.
std::vector<ChildProgram> ChildPrograms(const BenchDb& db);

// Runs the program `runs` times with MYZINTRA_DIR set to db's directory;
// `admin` is a connection of this process on which the server's counter is
// read.
ChildResult RunChild(const BenchDb& db, const ChildProgram& program, Database& admin, Watchdog& dog,
                     double budgetMs, int runs);

}  // namespace zintra::bench
