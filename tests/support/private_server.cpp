/*
 * Gives a test its own MariaDB server in a new directory under /tmp and leaves creating, starting
 * and stopping it to scripts/db.sh. The constructor, Start and Stop each run that script as a
 * child process on the same directory, and Query talks to the server through the socket there.
 */
#include "support/private_server.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/tmux_session.h"

namespace zintra::test {

namespace {
std::string Script() { return SourceDir() + "/scripts/db.sh"; }
}  // namespace

PrivateServer::PrivateServer() {
  // Short path: Unix socket names are limited to about 100 characters.
  std::string tmpl = "/tmp/zsrv-XXXXXX";
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  socket_ = dir_ + "/mysqld.sock";
  auto r = RunCommand({"bash", Script(), "create", "zintra", dir_});
  if (r.exitCode != 0) throw std::runtime_error("private server did not start: " + r.output);
}

PrivateServer::~PrivateServer() {
  Stop();
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(dir_, ec);
}

void PrivateServer::Stop() { RunCommand({"bash", Script(), "stop", dir_}); }

void PrivateServer::Start() {
  auto r = RunCommand({"bash", Script(), "start", dir_});
  if (r.exitCode != 0) throw std::runtime_error("private server did not start: " + r.output);
}

std::string PrivateServer::Query(const std::string& sql) const {
  // The exit code is dropped; standard error is captured too, so a failed statement returns the
  // client's message as text.
  return RunCommand({"mariadb", "--no-defaults", "--socket=" + socket_, "-uroot", "-N", "-B",
                     "--default-character-set=cp850", "zintra", "-e", sql})
      .output;
}

void PrivateServer::Configure(TConfig& cfg) const {
  cfg.MYHOST = "localhost";
  cfg.MYUSER = "root";
  cfg.MYDB = "zintra";
}

}  // namespace zintra::test
