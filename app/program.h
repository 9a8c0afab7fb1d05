// The start and end sequences of MyZintra.
#pragma once

namespace zintra {

struct App;

// Runs the whole program on an App whose console and arguments are set;
// returns the exit code.
int RunMyZintra(App& app);

// No core dump of the process (it holds the password); failures are logged.
void ForbidCoreDumps();

}  // namespace zintra
