#include <cstdio>

#include "app/app.h"
#include "app/program.h"
#include "base/exit_codes.h"
#include "console/end_request.h"
#include "console/terminal_backend.h"
#include "console/terminal_check.h"

int main(int argc, char** argv) {
  zintra::ForbidCoreDumps();
  std::unique_ptr<zintra::Backend> backend;
  try {
    backend = zintra::MakeDefaultBackend();
  } catch (const zintra::UnusableTerminal& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return zintra::kExitTerminal;
  }
  int code = 0;
  {
    zintra::Console con(std::move(backend));
    // After the console: a second signal goes on to the terminal's own handler.
    zintra::EndSignals endSignals;
    zintra::App app(con);
    app.args.assign(argv + 1, argv + argc);
    code = zintra::RunMyZintra(app);
  }
  // Saved and the terminal restored: the signal that asked for the end ends it.
  if (int sig = zintra::EndSignal()) zintra::DieBySignal(sig);
  return code;
}
