#include "app/app.h"
#include "app/program.h"
#include "console/terminal_backend.h"

int main(int argc, char** argv) {
  zintra::Console con(zintra::MakeDefaultBackend());
  zintra::App app(con);
  app.args.assign(argv + 1, argv + argc);
  return zintra::RunMyZintra(app);
}
