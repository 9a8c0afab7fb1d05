// A loopback HTTP server that stands in for the quote sources: each path
// answers with a status and a body of the test's choice, others with 404.
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zintra::test {

struct SourceReply {
  int status = 200;
  std::string body;
};

class SourceServer {
 public:
  explicit SourceServer(std::map<std::string, SourceReply> replies);
  ~SourceServer();
  SourceServer(const SourceServer&) = delete;
  SourceServer& operator=(const SourceServer&) = delete;
  std::string base() const;  // "http://127.0.0.1:PORT"
  // Each request as it came: its first line and header lines.
  std::vector<std::string> Requests();

 private:
  void Serve();
  void Handle(int client);

  std::map<std::string, SourceReply> replies_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace zintra::test
