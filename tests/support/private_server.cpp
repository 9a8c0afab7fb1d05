/*
 * Drives scripts/db.sh to create, start and stop a MariaDB server whose files all live in one
 * temporary directory. The constructors make the directory and run "create"; the one with a
 * Network also picks a port and passes port and TLS settings through the environment. Failed
 * starts throw with the script's output. The destructor stops the server before it deletes the
 * directory.
 */
#include "support/private_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/tmux_session.h"

namespace zintra::test {

namespace {
std::string Script() { return SourceDir() + "/scripts/db.sh"; }

std::string NewServerDir() {
  // Short path: Unix socket names are limited to about 100 characters.
  std::string tmpl = "/tmp/zsrv-XXXXXX";
  // mkdtemp replaces the X's in place, so tmpl then holds the real path.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

// A port of 127.0.0.1 that was free a moment ago; other servers run beside ours.
unsigned FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port in addr is 0, which lets the kernel choose one; getsockname then tells which.
  const bool ok = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
  if (fd >= 0) close(fd);
  if (!ok) throw std::runtime_error("no free TCP port");
  return ntohs(addr.sin_port);
}
}  // namespace

// socket_ is built from dir_, so dir_ must stay declared first in the class.
PrivateServer::PrivateServer() : dir_(NewServerDir()), socket_(dir_ + "/mysqld.sock") {
  auto r = RunCommand({"bash", Script(), "create", "zintra", dir_});
  if (r.exitCode != 0) throw std::runtime_error("private server did not start: " + r.output);
}

PrivateServer::PrivateServer(const Network& network)
    : dir_(NewServerDir()), socket_(dir_ + "/mysqld.sock") {
  // The port may be taken between the look and the server's start: then another.
  for (int attempt = 1;; ++attempt) {
    port_ = FreePort();
    try {
      StartWith("create", network);
      return;
    } catch (const std::runtime_error&) {
      // Each attempt takes a new port in the same directory; the third failure goes to the caller.
      if (attempt == 3) throw;
    }
  }
}

void PrivateServer::Restart(const Network& network) {
  // port_ stays as it is, so clients find the server at the same port again.
  Stop();
  StartWith("start", network);
}

void PrivateServer::StartWith(const std::string& command, const Network& network) {
  // env sets the variables for this one command only, not for the test process.
  std::vector<std::string> argv = {"env", "DB_TCP_PORT=" + std::to_string(port_),
                                   std::string("DB_TLS=") + (network.tls ? "1" : "")};
  if (!network.certNames.empty()) argv.push_back("DB_TLS_NAMES=" + network.certNames);
  for (const std::string& arg : {std::string("bash"), Script(), command}) argv.push_back(arg);
  // "create" expects the database name before the directory, "start" the directory alone.
  if (command == "create") argv.push_back("zintra");
  argv.push_back(dir_);
  auto r = RunCommand(argv);
  if (r.exitCode != 0) throw std::runtime_error("private server did not start: " + r.output);
}

PrivateServer::~PrivateServer() {
  Stop();
  std::error_code ec;
  // With the error code, a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(dir_, ec);
}

// The exit code is ignored, so the destructor can call this after a test has already stopped the
// server.
void PrivateServer::Stop() { RunCommand({"bash", Script(), "stop", dir_}); }

void PrivateServer::Start() {
  auto r = RunCommand({"bash", Script(), "start", dir_});
  if (r.exitCode != 0) throw std::runtime_error("private server did not start: " + r.output);
}

std::string PrivateServer::Query(const std::string& sql) const {
  // --no-defaults must come first; it keeps the machine's option files out. -N drops the column
  // names. The exit code is not checked, so a failed statement does not throw.
  return RunCommand({"mariadb", "--no-defaults", "--socket=" + socket_, "-uroot", "-N", "-B",
                     "--default-character-set=cp850", "zintra", "-e", sql})
      .output;
}

void PrivateServer::Configure(TConfig& cfg) const {
  // The client library takes "localhost" to mean the Unix socket, not TCP. The socket's path is
  // not set here; socket() gives it.
  cfg.MYHOST = "localhost";
  cfg.MYUSER = "root";
  cfg.MYDB = "zintra";
}

}  // namespace zintra::test
