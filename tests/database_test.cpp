/*
 * Checks the SQL text helpers on their own and then drives Database against a live MySQL-type
 * server: results, errors, transactions, new connections after a loss, the run lock and logins. In
 * the fixture tests db is the session under test, while tdb reaches the server apart from it, to
 * look at stored rows and to kill db's connection. Reading a result takes ExecSql, then
 * FetchResult, then the Field calls on the current row.
 */
#include "storage/database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "portfolio/model.h"
#include "portfolio/sql_text.h"
#include "storage/run_lock.h"
#include "storage/depot_table.h"
#include "support/private_server.h"
#include "support/scoped_env.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// The backslash forms mean the original bytes only while the session's sql_mode lacks
// NO_BACKSLASH_ESCAPES; with that mode the server would take each backslash literally.
TEST(SqlForms, Quote) {
  EXPECT_EQ(SqlQuote("Tante's Depot"), "'Tante\\'s Depot'");
  EXPECT_EQ(SqlQuote(""), "''");
  EXPECT_EQ(SqlQuote("a\\b"), "'a\\\\b'");
  EXPECT_EQ(SqlQuote("a\nb"), "'a\\nb'");
  // The explicit length is needed because the text begins with a NUL, at which the plain
  // constructor would stop and give an empty string.
  EXPECT_EQ(SqlQuote(std::string("\0\r\x1A\"", 4)), "'\\0\\r\\Z\\\"'");
}

TEST(SqlForms, Numbers) {
  // Values are cut to 15 significant digits, so 0.1 + 0.2 (0.30000000000000004 as a double)
  // becomes 0.3 and a third gets fifteen 3s. The exponent form is expected for 0.00001, while
  // 0.0001 stays plain.
  const std::pair<double, const char*> cases[] = {
      {0.5, "0.5"},         {1000000, "1000000"}, {1234.5, "1234.5"}, {0, "0"},
      {-2.25, "-2.25"},     {0.00001, "1E-5"},    {0.0001, "0.0001"}, {1e20, "1E20"},
      {0.1 + 0.2, "0.3"},   {123456789012345.0, "123456789012345"},
      {1.0 / 3, "0.333333333333333"},
  };
  for (auto [v, want] : cases) EXPECT_EQ(SqlReal(v), want) << v;
  EXPECT_EQ(SqlInt(-17), "-17");
  // Dates count days from 1899-12-30, with the time of day as the fraction: 36892 is 2001-01-01,
  // 108 days more give April 19, and 0.5 is noon.
  EXPECT_EQ(SqlDateTime(37000 + 0.5), "'2001-04-19 12:00:00'");
  EXPECT_EQ(SqlDate(37000), "'2001-04-19'");
}

class DatabaseTest : public ::testing::Test {
 protected:
  // Declared before db, so db is destroyed first and its session object is gone when tdb's
  // destructor runs.
  test::TestDatabase tdb{"database"};
  Database db;
  void SetUp() override { tdb.Connect(db); }
};

TEST_F(DatabaseTest, EscapedTextComesBackByteIdentical) {
  std::string text("Tante's \"Depot\" \\ \n\r\x1A", 20);
  // The NUL is appended as a single char, since a string literal appended with += would end at it.
  text += '\0';
  text += "\x84\x94\x81\xE1\x8E";  // äöüßÄ in CP850
  db.ExecSql("insert into depot values (0,1," + SqlQuote(text) + ")");
  db.ExecSql("select * from depot");
  db.FetchResult();
  ASSERT_EQ(db.RowCount(), 1);
  EXPECT_EQ(db.FieldText("NAME"), text);  // column names match without regard to case
  EXPECT_EQ(db.FieldInt("nummer"), 1);
  // An unknown column gives an empty optional instead of an exception, the same answer as for a
  // cursor past the last row.
  EXPECT_FALSE(db.FieldText("nosuchcolumn").has_value());
  // Stored as real characters, so other clients see them right.
  EXPECT_EQ(tdb.Scalar("select hex(right(Name,5)) as v from depot"), "C3A4C3B6C3BCC39FC384");
}

TEST_F(DatabaseTest, ZeroKeyGetsNewValueAndCursorWalksRows) {
  db.ExecSql("insert into depot values (0,1,'a')");
  db.ExecSql("insert into depot values (0,2,'b')");
  // A 0 for the AUTO_INCREMENT key makes the server hand out the next value, provided sql_mode
  // lacks NO_AUTO_VALUE_ON_ZERO. The second insert into the new table therefore gets 2.
  EXPECT_EQ(db.InsertId(), 2);
  db.ExecSql("select * from depot order by nummer");
  db.FetchResult();
  EXPECT_EQ(db.RowCount(), 2);
  EXPECT_EQ(db.FieldText("Name"), "a");
  db.NextRow();
  EXPECT_EQ(db.FieldText("Name"), "b");
  db.NextRow();
  EXPECT_TRUE(db.AtEnd());
  EXPECT_FALSE(db.FieldText("Name").has_value());
}

TEST_F(DatabaseTest, ErrorTexts) {
  try {
    db.ExecSql("select * from nosuchtable");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.number(), 1146);
    EXPECT_EQ(std::string(e.what()), "MySQL:1146 " + e.serverText());
  }
  // After a deliberate Close a statement is not sent on a new connection, as it would be after a
  // loss; it throws with 2006. Only the start of that text is compared, and here a colon follows
  // the number instead of a space.
  db.Close(false);
  try {
    db.ExecSql("select 1");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("MySQL:2006:", 0), 0u) << e.what();
  }
}

TEST_F(DatabaseTest, TransactionRollsBackOnError) {
  db.ExecSql("insert into depot values (0,1,'alt')");
  EXPECT_THROW(InTransaction(db,
                             [&] {
                               // This delete succeeds and the insert after it fails, so the old
                               // row is still there at the end only if the delete was rolled back.
                               db.ExecSql("delete from depot");
                               db.ExecSql("insert into nosuchtable values (1)");
                             }),
               DbError);
  EXPECT_EQ(tdb.Scalar("select group_concat(Name) as v from depot"), "alt");
}

// The session as the program sets it up: character set, sql_mode, time zone.
std::string SessionSetUp(Database& db) {
  // The three settings are joined into one string, so that one comparison before and after a new
  // connection covers them all.
  db.ExecSql("select concat(@@character_set_client, ' ', @@session.sql_mode, ' ', @@session.time_zone) as v");
  db.FetchResult();
  return db.FieldText("v").value_or("");
}

class LostConnectionTest : public DatabaseTest {
 protected:
  // Ends db's connection from the server's side, as a restart or the
  // server's wait_timeout does.
  void KillSession() {
    // The id has to be read while the session still lives; afterwards a statement on db would open
    // a new connection and report another id.
    db.ExecSql("select connection_id() as v");
    db.FetchResult();
    const std::string id = db.FieldText("v").value_or("0");
    tdb.Exec("kill connection " + id);
    // KILL returns before the session has ended, so the helper waits until the process list no
    // longer shows it. Otherwise the next statement could still meet the old session, with its
    // locks and its open transaction.
    WaitUntil([&] {
      return tdb.Scalar("select count(*) as v from information_schema.processlist where id = " + id) == "0";
    });
  }
  // Polls every 50 ms for about 5 s, with one last try at the end. The condition may run many
  // times, and its effect stays when it succeeds: a TakeRunLock passed in here leaves the lock
  // taken.
  static bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 100; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
  }
};

TEST_F(LostConnectionTest, OutsideATransactionTheStatementIsSentAgainOnANewConnection) {
  const std::string setUp = SessionSetUp(db);
  // The blank after the mode name shows that it is the last one in sql_mode, and the cp850 right
  // before it that it is also the first.
  EXPECT_NE(setUp.find("cp850 NO_ENGINE_SUBSTITUTION "), std::string::npos) << setUp;
  KillSession();
  db.ExecSql("insert into depot values (0,1,'nach dem Verlust')");
  // A statement executed twice would show the name twice here, because the key 0 lets both rows
  // in.
  EXPECT_EQ(tdb.Scalar("select group_concat(Name) as v from depot"), "nach dem Verlust");
  EXPECT_EQ(SessionSetUp(db), setUp);
}

// The kill makes the server roll back "eins", so repeating only the failed insert would leave
// "zwei" alone. The whole callback runs again instead, which means that whatever it does outside
// the database happens twice, as the counter shows.
TEST_F(LostConnectionTest, InsideATransactionTheWholeTransactionRunsAgain) {
  int runs = 0;
  InTransaction(db, [&] {
    ++runs;
    db.ExecSql("insert into depot values (0,1,'eins')");
    if (runs == 1) KillSession();
    db.ExecSql("insert into depot values (0,2,'zwei')");
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(tdb.Scalar("select group_concat(Name order by Nummer) as v from depot"), "eins,zwei");
}

TEST_F(LostConnectionTest, AServerErrorIsNoLostConnection) {
  int runs = 0;
  EXPECT_THROW(InTransaction(db,
                             [&] {
                               ++runs;
                               db.ExecSql("insert into nosuchtable values (1)");
                             }),
               DbError);
  EXPECT_EQ(runs, 1);
}

TEST_F(LostConnectionTest, ANewConnectionThatFailsEndsWithTheError) {
  const std::string user = "'gone_" + std::to_string(getpid()) + "'@'localhost'";
  tdb.Exec("create user " + user);
  tdb.Exec("grant all on " + tdb.name() + ".* to " + user);
  Database other;
  ASSERT_EQ(other.Connect("localhost", "gone_" + std::to_string(getpid()), "", tdb.name()),
            Database::OpenResult::Ok);
  // The login no longer works: the new connection fails, the error stays.
  tdb.Exec("drop user " + user);
  // DROP USER leaves open sessions running, so this one can still report its id; the kill below is
  // what ends it.
  other.ExecSql("select connection_id() as v");
  other.FetchResult();
  tdb.Exec("kill connection " + other.FieldText("v").value_or("0"));
  try {
    other.ExecSql("select 1");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(IsConnectionLost(e.number())) << e.what();
  }
}

TEST_F(LostConnectionTest, TheRunLockIsHeldUntilCloseAndTakenAgainAfterANewConnection) {
  Database second;
  tdb.Connect(second);
  ASSERT_TRUE(TakeRunLock(db, tdb.name()));
  EXPECT_FALSE(TakeRunLock(second, tdb.name()));
  test::TestDatabase otherDatabase{"database_other"};
  Database third;
  otherDatabase.Connect(third);
  EXPECT_TRUE(TakeRunLock(third, otherDatabase.name()));  // another database
  KillSession();
  // The first statement after the kill makes the new connection, and the lock must be taken again
  // along with it, or the second session would get it on the next line.
  db.ExecSql("select 1");
  EXPECT_FALSE(TakeRunLock(second, tdb.name()));
  db.Close(false);
  // The server ends the closed session on its own time.
  EXPECT_TRUE(WaitUntil([&] { return TakeRunLock(second, tdb.name()); }));
}

// A run whose connection was lost while another run took the lock writes
// nothing more, and says why.
TEST_F(LostConnectionTest, ARunThatLostTheLockWritesNothingMore) {
  ASSERT_TRUE(TakeRunLock(db, tdb.name()));
  KillSession();
  Database second;
  tdb.Connect(second);
  // The lock is taken before db has sent anything since the kill, so db learns of the loss only
  // with its next statement.
  ASSERT_TRUE(WaitUntil([&] { return TakeRunLock(second, tdb.name()); }));
  const std::string lost = RunLockLostText(tdb.name());
  // The second statement shows that the refusal lasts and also covers plain reads.
  for (const char* statement : {"insert into depot values (0,1,'nach dem Verlust')", "select 1"}) {
    SCOPED_TRACE(statement);
    try {
      db.ExecSql(statement);
      FAIL();
    } catch (const DbError& e) {
      EXPECT_EQ(e.what(), lost);
    }
  }
  Portfolio pf;
  pf.Depots[2].Name = "Umbenannt";
  EXPECT_THROW(SaveDepots(db, pf), DbError);
  EXPECT_EQ(tdb.Scalar("select count(*) as v from depot"), "0");
  db.Close(false);
}

// Where the server ignores the case of names, "LK" and "lk" are one database
// and one lock.
TEST(RunLock, IsTheDatabaseAsTheServerNamesIt) {
  // An optional lets the server start inside the scope that sets its options and live on after it.
  std::optional<test::PrivateServer> server;
  {
    test::ScopedEnv options("MYZINTRA_DB_OPTIONS", "--lower-case-table-names=1");
    server.emplace();
  }
  // The client library takes its default socket for "localhost" from this variable, so it must be
  // set before the two Connect calls.
  test::ScopedEnv socket("MYSQL_UNIX_PORT", server->socket());
  Database first, second;
  ASSERT_EQ(first.Connect("localhost", "root", "", "ZINTRA"), Database::OpenResult::Ok) << first.ErrorText();
  ASSERT_EQ(second.Connect("localhost", "root", "", "zintra"), Database::OpenResult::Ok);
  EXPECT_TRUE(TakeRunLock(first, "ZINTRA"));
  EXPECT_FALSE(TakeRunLock(second, "zintra"));
}

// A server that does not answer: the statement ends with an error after the
// read time-out (here 2 s) and one more try, instead of waiting for ever.
TEST_F(LostConnectionTest, AServerThatDoesNotAnswerEndsTheStatementWithAnError) {
  ServerAccount account;
  account.host = "localhost";
  account.user = "root";
  account.password = std::string();
  account.db = tdb.name();
  account.timeoutSeconds = 2;
  // SetUp has already connected db; connecting the same object again puts the short time-out into
  // effect.
  ASSERT_EQ(db.Connect(account), Database::OpenResult::Ok);
  const std::string lock = SqlQuote(tdb.name() + "_held");
  // A named lock belongs to the session that took it, so tdb has to keep this session open until
  // the release at the end.
  ASSERT_EQ(tdb.Scalar("select get_lock(" + lock + ", 0) as v"), "1");
  const auto start = std::chrono::steady_clock::now();
  try {
    db.ExecSql("select get_lock(" + lock + ", 300)");  // waits far longer than the time-out
    FAIL();
  } catch (const DbError& e) {
    EXPECT_TRUE(IsConnectionLost(e.number())) << e.what();
  }
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::seconds(4));  // two tries of 2 s each
  // Leaves room for the new connection but stays far below the 300 s that the server would wait
  // for the lock.
  EXPECT_LT(waited, std::chrono::seconds(20));
  tdb.Scalar("select release_lock(" + lock + ") as v");
}

TEST(DatabaseConnect, WrongDatabaseAndUnreachableHost) {
  Database db;
  EXPECT_EQ(db.Connect("localhost", "root", "", "no_such_db_here"), Database::OpenResult::NoDatabase);
  EXPECT_NE(db.ErrorText().find("no_such_db_here"), std::string::npos);
  Database db2;
  // The top-level name "invalid" is reserved and never resolves, so no server is reached, while
  // above the server answered and only the database was unknown.
  EXPECT_EQ(db2.Connect("host.invalid", "root", "secret", "x"), Database::OpenResult::NoSession);
}

// The account and the database name go to the server as the settings' bytes
// (UTF-8); the session speaks CP850 afterwards.
TEST(DatabaseConnect, AccountAndDatabaseWithUmlautsAsWritten) {
  test::TestDatabase tdb{"umlaut_account"};
  const std::string tag = std::to_string(getpid());
  // The same names exist in two encodings: CP850 for the statements sent through tdb, UTF-8 for
  // Connect. The process id keeps parallel runs apart.
  const std::string user850 = "j\x81rgen" + tag, db850 = "b\x94rse" + tag;
  tdb.Exec("create database `" + db850 + "`");
  // The hex literal holds the same bytes as the password given to Connect below and, being hex, is
  // not converted from the session's CP850.
  const std::string hash = tdb.Scalar("select password(convert(X'6772C3BCC39F' using utf8mb4)) as v");
  // A hash of this kind is an asterisk and 40 hex digits.
  ASSERT_EQ(hash.size(), 41u) << hash;
  tdb.Exec("create user '" + user850 + "'@'localhost' identified by password '" + hash + "'");
  tdb.Exec("grant all on `" + db850 + "`.* to '" + user850 + "'@'localhost'");
  const std::string user = "j\xC3\xBCrgen" + tag, db = "b\xC3\xB6rse" + tag;
  {
    Database session;
    ASSERT_EQ(session.Connect("localhost", user, "gr\xC3\xBC\xC3\x9F", db), Database::OpenResult::Ok)
        << session.ErrorText();
    // current_user() also contains the host, so left() cuts it to the user name. The CP850 size
    // fits because there one byte is one character; the UTF-8 name is a byte longer.
    session.ExecSql("select concat(database(), '|', left(current_user(), " +
                    std::to_string(user850.size()) + "), '|', 'M\x81ller') as v");
    session.FetchResult();
    EXPECT_EQ(session.FieldText("v").value_or(""), db850 + "|" + user850 + "|M\x81ller");
    // The same password in CP850 bytes must be refused, which shows that Connect passes the bytes
    // on without converting them.
    Database cp850Password;
    EXPECT_EQ(cp850Password.Connect("localhost", user, "gr\x81\xE1", db), Database::OpenResult::NoSession);
  }
  tdb.Exec("drop user '" + user850 + "'@'localhost'");
  tdb.Exec("drop database `" + db850 + "`");
}

}  // namespace
}  // namespace zintra
