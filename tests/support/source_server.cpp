#include "support/source_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace zintra::test {

SourceServer::SourceServer(std::map<std::string, SourceReply> replies) : replies_(std::move(replies)) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0)
    throw std::runtime_error("source server: no socket");
  socklen_t len = sizeof addr;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

SourceServer::~SourceServer() {
  stop_ = true;
  thread_.join();
  close(fd_);
}

std::string SourceServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> SourceServer::Requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void SourceServer::Handle(int c) {
  timeval tv{5, 0};
  setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  std::string request;
  char buf[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    ssize_t n = recv(c, buf, sizeof buf, 0);
    if (n <= 0) return;
    request.append(buf, static_cast<size_t>(n));
  }
  std::istringstream first(request.substr(0, request.find("\r\n")));
  std::string method, target;
  first >> method >> target;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request.substr(0, request.find("\r\n\r\n")));
  }
  auto it = replies_.find(target);
  SourceReply reply = it == replies_.end() ? SourceReply{404, ""} : it->second;
  std::string response = "HTTP/1.0 " + std::to_string(reply.status) + " Status\r\n" +
                         "Content-Length: " + std::to_string(reply.body.size()) +
                         "\r\nConnection: close\r\n\r\n" + reply.body;
  send(c, response.data(), response.size(), MSG_NOSIGNAL);
}

void SourceServer::Serve() {
  while (!stop_) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    int c = accept(fd_, nullptr, nullptr);
    if (c < 0) continue;
    Handle(c);
    close(c);
  }
}

}  // namespace zintra::test
