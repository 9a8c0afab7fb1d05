// The session's clock follows the program's local time also in zones whose
// offset the server refuses as a number (beyond -12:59 and +13:00).
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "storage/database.h"
#include "support/private_server.h"
#include "support/run_program.h"
#include "support/scoped_env.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// tm_gmtoff counts seconds east of UTC, so Kiritimati gives 50400 / 60 = 840.
long LocalOffsetMinutes() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_gmtoff / 60;
}

// Both clocks stand still within one statement, so the difference is the session's bare offset; a
// NULL becomes an empty string and fails the comparison.
std::string SessionOffsetMinutes(Database& db) {
  db.ExecSql("select timestampdiff(minute, utc_timestamp(), now()) as v");
  db.FetchResult();
  return db.FieldText("v").value_or("");
}

TEST(SessionTimeZone, AnOffsetTheServerRefusesIsSetByTheZonesName) {
  test::PrivateServer server;
  for (const char* zone : {"Pacific/Kiritimati", "Pacific/Chatham"}) {
    // The server accepts a zone's name only once its mysql tables hold that zone, so both are
    // loaded before a session connects.
    const test::ProgramResult loaded = test::RunCommand(
        {"sh", "-c",
         std::string("mariadb-tzinfo-to-sql /usr/share/zoneinfo/") + zone + " " + zone +
             " | mariadb --no-defaults -uroot --socket='" + server.socket() + "' mysql"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
  }
  // The client library takes the socket for localhost from this variable.
  test::ScopedEnv socket("MYSQL_UNIX_PORT", server.socket());
  const struct {
    const char* tz;
    long minimumMinutes;  // +13:45 in the southern summer, +12:45 otherwise
  } zones[] = {{"Pacific/Kiritimati", 14 * 60}, {":Pacific/Chatham", 12 * 60 + 45}};
  for (const auto& z : zones) {
    SCOPED_TRACE(z.tz);
    test::ScopedEnv tz("TZ", z.tz);
    // Where the zone is missing, libc falls back to UTC, and the comparison below could pass at
    // offset 0.
    ASSERT_GE(LocalOffsetMinutes(), z.minimumMinutes);
    Database db;
    ASSERT_EQ(db.Connect("localhost", "root", "", "zintra"), Database::OpenResult::Ok);
    EXPECT_EQ(SessionOffsetMinutes(db), std::to_string(LocalOffsetMinutes()));
  }
}

}  // namespace
}  // namespace zintra
