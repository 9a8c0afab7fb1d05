// The connection reads the standard client option files (~/.my.cnf, groups
// [client] and [myzintra]); the settings file and MYSQL_UNIX_PORT win.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "portfolio/settings.h"
#include "app/open_database.h"
#include "storage/database.h"
#include "support/test_env.h"

namespace zintra {
namespace {

// Gives each test a server account of its own and a home directory of its own, so that the client
// library reads the .my.cnf written by the test and not that of the person running it.
class OptionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("HOME");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    oldHome = old ? old : "";
    setenv("HOME", home.path().c_str(), 1);
    // An aborted run with the same process id may have left the account behind, and creating it
    // again would then fail.
    tdb.Exec("drop user if exists " + user + "@localhost");
    tdb.Exec("create user " + user + "@localhost identified by '" + password + "'");
    tdb.Exec("grant all on " + tdb.name() + ".* to " + user + "@localhost");
  }
  void TearDown() override {
    // Accounts belong to the server, not to the test database, so this one has to be dropped by
    // name. The members are still alive here, so tdb can do it.
    tdb.Exec("drop user if exists " + user + "@localhost");
    setenv("HOME", oldHome.c_str(), 1);
  }

  // The process id keeps test programs that run at the same time from dropping each other's
  // account.
  const std::string user = "zt_opt_" + std::to_string(getpid());
  const std::string password = "pw-" + std::to_string(getpid());
  std::string oldHome;
  test::TempProgramDir home;  // also the program directory; only .my.cnf matters
  test::TestDatabase tdb{"option_files"};
};

TEST_F(OptionFiles, SupplyWhatTheSettingsLeaveOpen) {
  // One case names a socket that does not exist and can only connect if this variable overrides
  // it.
  ASSERT_NE(std::getenv("MYSQL_UNIX_PORT"), nullptr) << "the test command sets it";
  const std::string account = "user=" + user + "\npassword=" + password + "\n";
  const struct {
    const char* what;
    std::string myCnf;
    std::function<void(TConfig&)> settings;
    Database::OpenResult result;
    std::string currentUser;
  } cases[] = {
      {"[client] names the account", "[client]\n" + account, [](TConfig&) {},
       Database::OpenResult::Ok, user},
      {"[myzintra] wins over [client]",
       "[client]\nuser=nobody\npassword=x\n[myzintra]\n" + account, [](TConfig&) {},
       Database::OpenResult::Ok, user},
      {"the settings win", "[client]\n" + account,
       [](TConfig& c) {
         // PasswordGiven with MYPASSWORD left alone means that the settings' own password is used
         // and the file's is not; root would be refused with the other account's password.
         c.MYUSER = "root";
         c.PasswordGiven = true;
       },
       Database::OpenResult::Ok, "root"},
      {"a password in the settings wins, also a wrong one", "[client]\n" + account,
       [](TConfig& c) {
         c.PasswordGiven = true;
         c.MYPASSWORD = "falsch";
       },
       Database::OpenResult::NoSession, ""},
      {"MYSQL_UNIX_PORT wins over their socket",
       "[client]\nsocket=/nonexistent/mysqld.sock\n" + account, [](TConfig&) {},
       Database::OpenResult::Ok, user},
      {"the connection stays cp850", "[client]\ndefault-character-set=utf8mb4\n" + account,
       [](TConfig&) {}, Database::OpenResult::Ok, user},
      {"without them the settings alone", "", [](TConfig&) {}, Database::OpenResult::Ok, "root"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case replaces the file of the case before; the last one leaves it empty.
    home.Write(".my.cnf", c.myCnf);
    TConfig cfg;
    cfg.MYHOST = "localhost";
    cfg.MYDB = tdb.name();
    c.settings(cfg);
    // With an empty option file nobody else names a user, so the settings must. In the other cases
    // MYUSER stays as it is unless the case sets it, which leaves the gap for the file to fill.
    if (c.myCnf.empty()) cfg.MYUSER = "root";
    Database db;
    ASSERT_EQ(db.Connect(AccountOf(cfg)), c.result) << db.ErrorText();
    // A refused login has no session to question.
    if (c.result != Database::OpenResult::Ok) continue;
    // The server itself reports which account it accepted, so the check does not rest on what the
    // client believes it sent.
    db.ExecSql("select current_user() as u, @@character_set_client as c, database() as d");
    db.FetchResult();
    EXPECT_EQ(db.FieldText("u"), c.currentUser + "@localhost");
    // Checked in each successful case, including the one whose option file asks for utf8mb4.
    EXPECT_EQ(db.FieldText("c"), "cp850");
    EXPECT_EQ(db.FieldText("d"), tdb.name());
  }
}

}  // namespace
}  // namespace zintra
