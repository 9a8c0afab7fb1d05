// A MariaDB server of a test's own, for tests that stop it on purpose.
#pragma once
#include <string>

#include "support/test_env.h"

namespace zintra::test {

class PrivateServer {
 public:
  PrivateServer();  // started, with database "zintra" and the schema
  ~PrivateServer();  // stopped and removed
  const std::string& socket() const { return socket_; }
  const std::string& dir() const { return dir_; }  // data, socket and logs
  void Stop();
  void Start();
  // Runs SQL through the mariadb client; returns its output (tab separated).
  std::string Query(const std::string& sql) const;
  void Configure(TConfig& cfg) const;

 private:
  std::string dir_, socket_;
};

}  // namespace zintra::test
