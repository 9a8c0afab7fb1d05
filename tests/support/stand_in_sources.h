// A local HTTP server that stands in for the quote sources: wget reaches it
// through its proxy options, whatever host a URL names, and each request's
// target gets the answer the test's function gives.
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
  std::string contentType = "application/json";
};

class StandInSources {
 public:
  explicit StandInSources(std::function<HttpAnswer(const std::string& target)> answer);
  ~StandInSources();
  StandInSources(const StandInSources&) = delete;
  StandInSources& operator=(const StandInSources&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT", for URLs that name the stand-in itself.
  std::string base() const;
  // wget options that send every request here.
  std::string WgetOptions() const;
  std::vector<std::string> Targets();
  // Each request as it came: its first line and header lines.
  std::vector<std::string> Requests();

 private:
  void Serve();
  void Handle(int c);

  std::function<HttpAnswer(const std::string&)> answer_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> targets_;
  std::vector<std::string> heads_;
  std::thread thread_;
};

}  // namespace zintra::test
