/*
 * Creates a system account with a temporary home and runs commands under its ids. The constructor
 * makes the directory, adds the account, looks up its ids and hands the home over; Run, Write and
 * Own depend on those ids. The destructor deletes the account and then the home, also after a
 * creation that failed halfway and left error_ set.
 */
#include "support/throwaway_user.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace zintra::test {

namespace fs = std::filesystem;

namespace {

// useradd and userdel refuse while another one holds /etc/passwd: tests
// running side by side take turns.
ProgramResult AccountCommand(const std::vector<std::string>& argv) {
  ProgramResult r;
  for (int attempt = 0; attempt < 100; ++attempt) {
    r = RunCommand(argv);
    // Only a failure whose output mentions a lock is tried again, 100 times at most with 100 ms
    // between, so for about 10 seconds plus the commands' own time. Other errors return at once.
    if (r.exitCode == 0 || r.output.find("lock") == std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return r;
}

}  // namespace

bool ThrowawayUser::CanCreate() { return geteuid() == 0; }

ThrowawayUser::ThrowawayUser(const std::string& tag) {
  // The process id keeps the names of tests running side by side apart.
  name_ = "zt_" + tag + "_" + std::to_string(getpid());
  std::string tmpl = (fs::temp_directory_path() / ("zhome-" + tag + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so tmpl holds the real path afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  home_ = tmpl;
  const ProgramResult added = AccountCommand(
      {"useradd", "--no-create-home", "--home-dir", home_, "--shell", "/bin/bash", "--user-group", name_});
  if (added.exitCode != 0) {
    error_ = "useradd: " + added.output;
    // An empty name tells the destructor that there is no account to delete.
    name_.clear();
    return;
  }
  const passwd* pw = getpwnam(name_.c_str());
  if (!pw) {
    // name_ stays set here, so the destructor still calls userdel.
    error_ = "the new account is unknown";
    return;
  }
  uid_ = pw->pw_uid;
  gid_ = pw->pw_gid;
  // The directory belongs to the creating user with mode 0700; the new account could not enter it
  // otherwise.
  Own(home_);
}

ThrowawayUser::~ThrowawayUser() {
  if (!name_.empty()) AccountCommand({"userdel", name_});
  std::error_code ignored;
  fs::remove_all(home_, ignored);
}

ProgramResult ThrowawayUser::Run(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& env) const {
  // A faked clock's preloaded library cannot open the caller's shared memory
  // as another user: it stays with the caller.
  std::vector<std::string> all = {"env",
                                  "-u",
                                  "LD_PRELOAD",
                                  "setpriv",
                                  "--reuid=" + std::to_string(uid_),
                                  "--regid=" + std::to_string(gid_),
                                  "--clear-groups",
                                  "env",
                                  "-i",
                                  "HOME=" + home_,
                                  "USER=" + name_,
                                  "PATH=/usr/bin:/bin"};
  // These follow the fixed entries, and env lets the later of two equal names win: a PATH given
  // here replaces the default one.
  all.insert(all.end(), env.begin(), env.end());
  all.insert(all.end(), argv.begin(), argv.end());
  return RunCommand(all);
}

void ThrowawayUser::Write(const std::string& path, const std::string& content, mode_t mode) const {
  // The temporary stream closes at the end of this statement, so the content is written before the
  // file changes hands.
  std::ofstream(path, std::ios::binary) << content;
  // The mode is set last, since a change of owner may clear set-id bits.
  if (chown(path.c_str(), uid_, gid_) != 0 || chmod(path.c_str(), mode) != 0)
    throw std::runtime_error("cannot hand " + path + " to " + name_);
}

void ThrowawayUser::Own(const std::string& path) const {
  RunCommand({"chown", "-R", std::to_string(uid_) + ":" + std::to_string(gid_), path});
}

}  // namespace zintra::test
