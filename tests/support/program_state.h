// The one whole program state of the tests, on real parts: its own program
// directory, a headless console (it keeps the screen shown at every key the
// program asks for) and the App over them; DatabaseState adds a fresh
// database the App is connected to.
#pragma once
#include <string>

#include "app/app.h"
#include "console/headless.h"
#include "support/test_env.h"

namespace zintra::test {

struct ProgramState {
  explicit ProgramState(int width = 80, int height = 25);
  HeadlessBackend& headless() const { return *AsHeadless(con); }
  // The log of the program directory; "" when there is none.
  std::string Log() const;
  TempProgramDir dir;
  mutable Console con;
  App app;
};

struct DatabaseState : ProgramState {
  explicit DatabaseState(const std::string& tag, int width = 80, int height = 25);
  TestDatabase tdb;
};

// A holding in memory only: appended to the table, key and depot 1 made up.
TAktie& AppendHolding(Portfolio& pf, const std::string& wkn, const std::string& symbol,
                      const std::string& boerse, const std::string& waehrung, const std::string& name = "");

}  // namespace zintra::test
