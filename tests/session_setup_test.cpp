// The session's set-up: the database chosen in the handshake and every
// session setting in one statement, a round trip each connect pays.
#include <gtest/gtest.h>

#include "storage/database.h"
#include "support/test_env.h"

namespace zintra {
namespace {

TEST(SessionSetUp, OneStatementSetsUpTheWholeSession) {
  test::TestDatabase tdb{"session_setup"};
  Database db;
  tdb.Connect(db);
  db.ExecSql(
      "select database() as db, @@character_set_client as cs, @@sql_mode as mode, "
      "@@in_predicate_conversion_threshold as threshold, @@session.time_zone like '+%' or "
      "@@session.time_zone like '-%' as zone_offset, (select variable_value from "
      "information_schema.session_status where variable_name = 'QUESTIONS') as questions");
  db.FetchResult();
  EXPECT_EQ(db.FieldText("db"), tdb.name());
  EXPECT_EQ(db.FieldText("cs"), "cp850");
  EXPECT_EQ(db.FieldText("mode"), "NO_ENGINE_SUBSTITUTION");
  EXPECT_EQ(db.FieldText("threshold"), "0");
  EXPECT_EQ(db.FieldText("zone_offset"), "1");
  // The set-up and this statement: nothing else was sent.
  EXPECT_EQ(db.FieldText("questions"), "2");
  EXPECT_EQ(db.statements(), 1);
}

}  // namespace
}  // namespace zintra
