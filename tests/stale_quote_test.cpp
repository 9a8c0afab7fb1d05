#include <gtest/gtest.h>

#include "portfolio/figures.h"
#include "portfolio/model.h"
#include "support/fake_clock.h"

namespace zintra {
namespace {

// A quote is stale once it is older than the last weekday before the day shown.
TEST(QuoteIsStale, OlderThanTheLastTradingDay) {
  const struct {
    const char* shown;
    const char* quoted;
    bool stale;
  } cases[] = {
      {"2027-01-04", "2027-01-01 17:35:00", false},  // Monday: Friday's close is the last
      {"2027-01-04", "2026-12-31 17:35:00", true},
      {"2027-01-03", "2027-01-01 09:00:00", false},  // Sunday
      {"2027-01-02", "2026-12-31 22:00:00", true},   // Saturday: Friday is the last
      {"2027-01-05", "2027-01-01 17:35:00", true},   // Tuesday: Monday's is due
      {"2027-01-05", "2027-01-04 17:35:00", false},
      {"2027-01-05", "1899-12-30 00:00:00", true},   // never quoted
  };
  for (const auto& c : cases) {
    TAktie a;
    a.AktKursZeit = test::DateTimeOf(c.quoted);
    EXPECT_EQ(QuoteIsStale(a, test::DateTimeOf(c.shown) + 0.5), c.stale) << c.shown << " " << c.quoted;
  }
}

}  // namespace
}  // namespace zintra
