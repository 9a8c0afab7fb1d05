// A server that keeps its answer waiting: after a moment the screen says so,
// with the time the statement was sent, until the answer comes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/dates.h"
#include "portfolio/sql_text.h"
#include "support/main_screen_env.h"
#include "support/screen_text.h"
#include "ui/server_wait_box.h"

namespace zintra {
namespace {

bool ShowsNotice(const Console& con) {
  return test::ScreenText(con).find("Warte auf den Datenbankserver seit ") != std::string::npos;
}

TEST(ServerWait, TheScreenSaysSinceWhenUntilTheAnswerComes) {
  test::ScreenEnv env("server_wait");
  ServerWaitBox box(env.app);
  env.con.WriteAbs(1, 12, std::string(80, 'x'), 0x1F);
  env.con.WriteAbs(1, 13, std::string(80, 'y'), 0x1F);
  const std::string before = test::ScreenText(env.con);
  const std::string lock = SqlQuote(env.tdb.name() + "_held");
  ASSERT_EQ(env.tdb.Scalar("select get_lock(" + lock + ", 0) as v"), "1");

  // A quick answer shows nothing.
  env.app.db.ExecSql("select 1");
  env.app.db.FetchResult();
  EXPECT_EQ(test::ScreenText(env.con), before);

  const double sent = Now();
  std::thread waiting([&] {
    env.app.db.ExecSql("select get_lock(" + lock + ", 60) as v");
    env.app.db.FetchResult();
  });
  bool shown = false;
  for (int i = 0; i < 300 && !shown; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shown = ShowsNotice(env.con);
  }
  const std::string during = test::ScreenText(env.con);
  const uint8_t duringAttr = env.Attr(40, 13);
  env.tdb.Scalar("select release_lock(" + lock + ") as v");
  waiting.join();
  ASSERT_TRUE(shown) << during;
  // The box in the middle of the screen, in the warning colour, over what was there.
  const std::string text = ServerWaitText(sent);
  const std::string later = ServerWaitText(sent + 1.0 / 86400);
  const bool sinceSent = during.find("\xE2\x94\x82 " + text + " \xE2\x94\x82") != std::string::npos ||
                         during.find("\xE2\x94\x82 " + later + " \xE2\x94\x82") != std::string::npos;
  EXPECT_TRUE(sinceSent) << during;
  EXPECT_NE(during.find("\n" + std::string(14, 'x') + "\xE2\x94\x8C"), std::string::npos) << during;
  EXPECT_EQ(duringAttr, env.app.cfg.COLORWARN);
  EXPECT_EQ(env.app.db.FieldText("v"), "1");
  EXPECT_EQ(test::ScreenText(env.con), before);
}

}  // namespace
}  // namespace zintra
