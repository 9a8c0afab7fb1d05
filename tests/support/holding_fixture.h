// The program state of the tests of the holding windows, on the taken screen,
// with helpers to put holdings into the database and into Aktien.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/main_screen_env.h"
#include "support/program_state.h"

namespace zintra::test {

class HoldingFixture : public ::testing::Test, public DatabaseState {
 protected:
  explicit HoldingFixture(const std::string& tag);

  HeadlessBackend& script() { return headless(); }
  // Inserts the holding into aktie (depot DepotID) and appends it to Aktien;
  // returns its position.
  int AddStoredHolding(TAktie a);
  // A quote row of the holding at position pos of Aktien.
  void AddQuoteAtPosition(int pos, const std::string& when, double vortag, double kurs);

  // The screens shown at the key waits so far, and their cells at absolute (x, y).
  size_t Count() const { return AsHeadless(con)->KeyRequests(); }
  std::string Text(size_t n, int x, int y, int length) const;
  uint8_t Attr(size_t n, int x, int y) const;
  // The same at (x, y) inside a window whose frame starts at (x1, y1).
  std::string Shown(size_t n, int x1, int y1, int x, int y, int length) const {
    return Text(n, x1 + x, y1 + y, length);
  }
  uint8_t ShownAttr(size_t n, int x1, int y1, int x, int y) const { return Attr(n, x1 + x, y1 + y); }
};

}  // namespace zintra::test
