// A small HTTP server on the loopback interface that stands in for the
// quote sources: wget reaches it through its proxy options, and each
// request's target (the whole URL, as sent to a proxy) gets the answer of
// the test's handler.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zintra::test {

struct HttpAnswer {
  int status = 200;
  std::string body;
};

class HttpStandIn {
 public:
  explicit HttpStandIn(std::function<HttpAnswer(const std::string& target)> handler);
  ~HttpStandIn();
  HttpStandIn(const HttpStandIn&) = delete;
  HttpStandIn& operator=(const HttpStandIn&) = delete;
  int port() const { return port_; }
  // wget's options that send every request here.
  std::string WgetOptions() const;
  std::vector<std::string> Requests();

 private:
  void Serve();
  void Handle(int connection);

  std::function<HttpAnswer(const std::string&)> handler_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace zintra::test
