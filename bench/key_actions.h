// The actions of the main screen, driven by keys through the real key loop
// on the terminal back end: time, statements and terminal bytes of each
// measured key, from the key read to the program's next wait for a key.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bench/fixture.h"
#include "bench/timing.h"
#include "bench/watchdog.h"

namespace zintra::bench {

struct KeyStep {
  std::string key;  // bytes as the terminal sends them
  bool measured;
};

struct KeyAction {
  std::string name;
  std::vector<KeyStep> steps;
};

struct KeyResult {
  Samples samples;
  std::vector<uint64_t> bytes;  // of each measured step that completed
};

struct KeyRun {
  std::vector<KeyResult> results;  // one per action
  uint64_t firstScreenBytes = 0;   // the whole screen drawn on an empty terminal
};

// The actions of the benchmark, in the order they run, each about `runs`
// times. With otherDepotsEmpty only the depot switch back to depot 1 is
// measured (the switch to the empty depot 2 loads nothing).
std::vector<KeyAction> MainScreenActions(int runs, bool otherDepotsEmpty);

// Runs the actions one after the other, starting from the state `start`
// holds (as after the program's start), each within budgetMs. An action
// the budget ends also ends the key loop; the next one starts in a new one.
KeyRun RunKeyActions(const BenchDb& db, const App& start, const std::vector<KeyAction>& actions,
                     Watchdog& dog, double budgetMs);

}  // namespace zintra::bench
