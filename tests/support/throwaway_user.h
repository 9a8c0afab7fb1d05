// A throw-away account with a home of its own, for runs as a normal user.
// Creating it needs root; it and its home are removed again.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace zintra::test {

class ThrowawayUser {
 public:
  static bool CanCreate();  // running as root

  explicit ThrowawayUser(const std::string& tag);  // check error() before use
  ~ThrowawayUser();
  ThrowawayUser(const ThrowawayUser&) = delete;
  ThrowawayUser& operator=(const ThrowawayUser&) = delete;

  const std::string& error() const { return error_; }  // "" when the account exists
  const std::string& name() const { return name_; }
  const std::string& home() const { return home_; }  // no trailing "/"
  uid_t uid() const { return uid_; }
  gid_t gid() const { return gid_; }

  // argv as this user, with nothing of the test's environment but env:
  // HOME, USER and a normal user's PATH (/usr/bin:/bin), then env.
  ProgramResult Run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) const;
  // A file of the user's own.
  void Write(const std::string& path, const std::string& content, mode_t mode) const;
  // Hands path and everything below it to the user.
  void Own(const std::string& path) const;

 private:
  std::string name_, home_, error_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

}  // namespace zintra::test
