/*
 * Serves HTTP on a loopback port from one background thread, one connection after the other. Serve
 * accepts, Handle reads a request up to the blank line, records it and sends what answer_ returns.
 * The recorded lists are shared with the test's thread under mutex_, and answer_ runs on the
 * server's thread, outside that lock.
 */
#include "support/stand_in_sources.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace zintra::test {

StandInSources::StandInSources(std::function<HttpAnswer(const std::string&)> answer) : answer_(std::move(answer)) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 64) != 0)
    throw std::runtime_error("stand-in sources: no socket");
  // The port was left at 0, so the system chose a free one; getsockname tells which.
  socklen_t len = sizeof addr;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // The thread starts last, when the socket it polls is listening.
  thread_ = std::thread([this] { Serve(); });
}

StandInSources::~StandInSources() {
  stop_ = true;
  // Serve looks at stop_ at least every 50 ms while idle. The descriptor is closed only after the
  // join, as the thread still polls it until then.
  thread_.join();
  close(fd_);
}

std::string StandInSources::WgetOptions() const {
  // A proxy request names the whole URL in its first line, so the target includes the host wget
  // was asked for.
  return "--no-config -t 1 -T 10 -e use_proxy=yes -e http_proxy=127.0.0.1:" + std::to_string(port_);
}

std::string StandInSources::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> StandInSources::Requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return heads_;
}

std::vector<std::string> StandInSources::Targets() {
  std::lock_guard<std::mutex> lock(mutex_);
  return targets_;
}

void StandInSources::Handle(int c) {
  // A client that sends nothing for 5 seconds is dropped; it would hold up all later connections.
  timeval tv{5, 0};
  setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  std::string request;
  char buf[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = recv(c, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<size_t>(n));
  }
  std::istringstream first(request.substr(0, request.find("\r\n")));
  std::string method, target;
  first >> method >> target;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the answer goes out: a client that has its response finds its request in the
    // lists.
    targets_.push_back(target);
    heads_.push_back(request.substr(0, request.find("\r\n\r\n")));
  }
  const HttpAnswer a = answer_(target);
  const std::string response = "HTTP/1.0 " + std::to_string(a.status) + " X\r\nContent-Type: " + a.contentType +
                               "\r\nContent-Length: " + std::to_string(a.body.size()) +
                               "\r\nConnection: close\r\n\r\n" + a.body;
  // MSG_NOSIGNAL: a client that has already hung up must not end the test process with SIGPIPE.
  send(c, response.data(), response.size(), MSG_NOSIGNAL);
}

void StandInSources::Serve() {
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const int c = accept(fd_, nullptr, nullptr);
    if (c < 0) continue;
    Handle(c);
    close(c);
  }
}

}  // namespace zintra::test
