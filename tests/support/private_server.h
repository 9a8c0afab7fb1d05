// A MariaDB server of a test's own, for tests that stop it on purpose.
#pragma once
#include <string>

#include "support/test_env.h"

namespace zintra::test {

class PrivateServer {
 public:
  // Also listening on 127.0.0.1 at a free port chosen at start.
  struct Network {
    bool tls = true;  // TLS required on TCP, from an authority of the server's own
    std::string certNames;  // the server certificate's names; empty: localhost and 127.0.0.1
  };

  PrivateServer();  // started, with database "zintra" and the schema
  explicit PrivateServer(const Network& network);
  ~PrivateServer();  // stopped and removed
  const std::string& socket() const { return socket_; }
  const std::string& dir() const { return dir_; }  // data, socket and logs
  void Stop();
  void Start();
  // Runs SQL through the mariadb client; returns its output (tab separated).
  std::string Query(const std::string& sql) const;
  void Configure(TConfig& cfg) const;
  unsigned port() const { return port_; }
  std::string CaFile() const { return dir_ + "/tls/ca.pem"; }
  // Stops the server and starts it again on the same port with other TLS.
  void Restart(const Network& network);

 private:
  void StartWith(const std::string& command, const Network& network);

  std::string dir_, socket_;
  unsigned port_ = 0;
};

}  // namespace zintra::test
