#include <cstdio>

#include "app/app.h"
#include "app/program.h"
#include "console/terminal_backend.h"
#include "console/terminal_check.h"

int main(int argc, char** argv) {
  std::unique_ptr<zintra::Backend> backend;
  try {
    backend = zintra::MakeDefaultBackend();
  } catch (const zintra::UnusableTerminal& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  zintra::Console con(std::move(backend));
  zintra::App app(con);
  app.args.assign(argv + 1, argv + argc);
  return zintra::RunMyZintra(app);
}
