/*
 * Checks that a Pacer grants the first ask at once and refuses further ones until its interval of
 * 30 ms has passed.
 */
#include "base/pacer.h"

#include <gtest/gtest.h>

#include <thread>

namespace zintra {
namespace {

TEST(Pacer, FirstAskThenOncePerInterval) {
  Pacer pacer(std::chrono::milliseconds(30));
  EXPECT_TRUE(pacer.Due());
  EXPECT_FALSE(pacer.Due());
  EXPECT_FALSE(pacer.Due());
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_TRUE(pacer.Due());
  EXPECT_FALSE(pacer.Due());
}

}  // namespace
}  // namespace zintra
