// cmake --install into a prefix of its own, and the installed MyZintra run
// as a normal user whose ~/.my.cnf holds the credentials.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/run_program.h"
#include "support/test_env.h"
#include "support/throwaway_user.h"

namespace zintra {
namespace {

namespace fs = std::filesystem;

std::string MakeTempDir(const char* tag) {
  // mkdtemp replaces the six X in place, so it needs a writable string. It creates the directory
  // for its owner alone.
  std::string tmpl = (fs::temp_directory_path() / (std::string(tag) + "-XXXXXX")).string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

// Lists files and directories with paths relative to dir. They are sorted because the iteration
// order is unspecified and the tests compare whole lists.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    names.push_back(fs::relative(e.path(), dir).string());
  std::sort(names.begin(), names.end());
  return names;
}

// A prefix that only root may write to, as /usr/local is.
class InstalledCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix = MakeTempDir("zinst");
    fs::permissions(prefix, fs::perms(0755));
    install = test::RunCommand({"cmake", "--install", test::BinaryDir(), "--prefix", prefix});
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(prefix, ec);
  }
  // A normal user of the machine; skips the test where none can be made.
  void MakeUser() {
    if (!test::ThrowawayUser::CanCreate())
      GTEST_SKIP() << "creating the throw-away user needs root; run the tests as root for this part";
    user = std::make_unique<test::ThrowawayUser>("inst");
    ASSERT_EQ(user->error(), "");
  }

  // The installed program as the throw-away user, with nothing of the test's environment.
  test::ProgramResult RunAsUser(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {prefix + "/bin/MyZintra"};
    argv.insert(argv.end(), args.begin(), args.end());
    return user->Run(argv);
  }

  std::string prefix;
  std::unique_ptr<test::ThrowawayUser> user;
  test::ProgramResult install;
};

TEST_F(InstalledCopy, PutsEveryFileInItsPlace) {
  ASSERT_EQ(install.exitCode, 0) << install.output;
  const std::vector<std::string> expected = {
      "bin", "bin/MyZintra", "bin/ZinToMy", "share", "share/doc", "share/doc/myzintra",
      "share/doc/myzintra/README.md", "share/man", "share/man/man1", "share/man/man1/MyZintra.1",
      "share/man/man1/ZinToMy.1", "share/myzintra", "share/myzintra/Kursquellen.Cfg.example",
      "share/myzintra/MyZintra.Cfg.example",
      "share/myzintra/schema.sql"};
  EXPECT_EQ(Names(prefix), expected);
  EXPECT_EQ(access((prefix + "/bin/MyZintra").c_str(), X_OK), 0);
}

TEST_F(InstalledCopy, RunsForANormalUserWithTheCredentialsInMyCnf) {
  ASSERT_EQ(install.exitCode, 0) << install.output;
  ASSERT_NO_FATAL_FAILURE(MakeUser());
  if (!user) return;
  const std::string& account = user->name();
  const std::string& home = user->home();
  const uid_t uid = user->uid();

  // The credentials only in ~/.my.cnf, as the mariadb client takes them.
  test::TestDatabase tdb("installed");
  const std::string password = "pw-" + std::to_string(getpid());
  tdb.Exec("create user " + account + "@localhost identified by '" + password + "'");
  tdb.Exec("grant all on " + tdb.name() + ".* to " + account + "@localhost");
  const char* socket = std::getenv("MYSQL_UNIX_PORT");
  ASSERT_NE(socket, nullptr) << "the test command sets it";
  user->Write(home + "/.my.cnf",
              "[client]\nuser=" + account + "\npassword=" + password + "\nsocket=" + socket + "\n",
              0600);
  const std::string userDir = home + "/.local/share/myzintra/";

  test::ProgramResult r = RunAsUser({"--version"});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("\nVersion "), std::string::npos) << r.output;
  r = RunAsUser({"--help"});
  EXPECT_EQ(r.exitCode, 4000 & 0xFF) << r.output;
  EXPECT_NE(r.output.find("Programmverzeichnis: " + userDir + " (Benutzerverzeichnis"),
            std::string::npos)
      << r.output;
  r = RunAsUser({"--nowget"});  // a typo of /nowget
  EXPECT_EQ(r.exitCode, 4000 & 0xFF) << r.output;
  EXPECT_EQ(Names(home), std::vector<std::string>{".my.cnf"});  // nothing touched

  // Without settings: the message names the directory, which now exists, and the example.
  r = RunAsUser({});
  EXPECT_EQ(r.exitCode, 2001 & 0xFF) << r.output;
  EXPECT_NE(r.output.find("Kann \xC2\xBB" + userDir + "MyZintra.Cfg\xC2\xAB nicht"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Beispiel: " + prefix + "/share/myzintra/MyZintra.Cfg.example"),
            std::string::npos)
      << r.output;
  struct stat st;
  ASSERT_EQ(stat(userDir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, uid);

  user->Write(userDir + "MyZintra.Cfg", "MYDB " + tdb.name() + "\n", 0600);
  r = RunAsUser({"/EL1"});
  EXPECT_EQ(r.exitCode, 4000 & 0xFF) << r.output;
  EXPECT_TRUE(fs::exists(userDir + "d.Standard.Liste")) << r.output;
  EXPECT_EQ(tdb.Scalar("select Name as v from depot where Nummer = 1"), "Standard");
  EXPECT_EQ(Names(prefix + "/bin"), (std::vector<std::string>{"MyZintra", "ZinToMy"}));
  tdb.Exec("drop user " + account + "@localhost");
}

// cmake --install --prefix ~/.local: the user may write bin/, but its
// settings, log and exports belong into ~/.local/share/myzintra/; settings
// already in bin/ keep a copy working there.
TEST_F(InstalledCopy, InTheUsersOwnPrefixUsesTheUserDirectoryUnlessBinHoldsTheSettings) {
  ASSERT_NO_FATAL_FAILURE(MakeUser());
  if (!user) return;
  const std::string local = user->home() + "/.local";
  const test::ProgramResult installed =
      test::RunCommand({"cmake", "--install", test::BinaryDir(), "--prefix", local});
  ASSERT_EQ(installed.exitCode, 0) << installed.output;
  user->Own(local);
  const std::string program = local + "/bin/MyZintra";

  test::ProgramResult r = user->Run({program, "--help"});
  EXPECT_EQ(r.exitCode, 4000 & 0xFF) << r.output;
  EXPECT_NE(r.output.find("Programmverzeichnis: " + local + "/share/myzintra/ (Benutzerverzeichnis"),
            std::string::npos)
      << r.output;
  r = user->Run({program});
  EXPECT_EQ(r.exitCode, 2001 & 0xFF) << r.output;
  EXPECT_NE(r.output.find("Kann \xC2\xBB" + local + "/share/myzintra/MyZintra.Cfg\xC2\xAB nicht"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(Names(local + "/bin"), (std::vector<std::string>{"MyZintra", "ZinToMy"}));  // no log there

  user->Write(local + "/bin/MyZintra.Cfg", "MYDB x\n", 0600);
  r = user->Run({program, "--help"});
  EXPECT_NE(r.output.find("Programmverzeichnis: " + local + "/bin/ (Verzeichnis des Programms)"),
            std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace zintra
