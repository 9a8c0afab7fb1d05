// A whole program state for the tests of the holding windows: a temporary
// program directory, a private database, a headless screen that keeps what was shown at every key wait,
// and helpers to put holdings into the database and into Aktien.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "support/main_screen_env.h"
#include "support/test_env.h"

namespace zintra::test {

class HoldingFixture : public ::testing::Test {
 protected:
  explicit HoldingFixture(const std::string& tag);

  HeadlessBackend& script() { return *AsHeadless(con); }
  // Inserts the holding into aktie (depot DepotID) and appends it to Aktien;
  // returns its position.
  int AddHolding(TAktie a);
  void AddQuote(int pos, const std::string& when, double vortag, double kurs);

  // The screens shown at the key waits so far, and their cells at absolute (x, y).
  size_t Count() const { return AsHeadless(con)->KeyRequests(); }
  std::string Text(size_t n, int x, int y, int length) const;
  uint8_t Attr(size_t n, int x, int y) const;
  // The same at (x, y) inside a window whose frame starts at (x1, y1).
  std::string Shown(size_t n, int x1, int y1, int x, int y, int length) const {
    return Text(n, x1 + x, y1 + y, length);
  }
  uint8_t ShownAttr(size_t n, int x1, int y1, int x, int y) const { return Attr(n, x1 + x, y1 + y); }

  TempProgramDir dir;
  TestDatabase tdb;
  mutable Console con;
  App app;
};

}  // namespace zintra::test
