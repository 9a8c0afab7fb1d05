// A proxy on a Unix socket of its own in front of the test server, which can
// let one chosen statement reach the server and drop the server's answer:
// the client sees its connection lost although the server did the work.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zintra::test {

class AnswerDropProxy {
 public:
  // Forwards every connection to the server's socket.
  explicit AnswerDropProxy(const std::string& serverSocket);
  ~AnswerDropProxy();
  AnswerDropProxy(const AnswerDropProxy&) = delete;
  AnswerDropProxy& operator=(const AnswerDropProxy&) = delete;

  const std::string& socket() const { return socket_; }
  // The next query whose text is exactly statement is passed on; once the
  // server has answered it, the connection is cut without the answer.
  void DropAnswerTo(const std::string& statement);
  int Dropped() const { return dropped_; }

 private:
  void Accept();
  void Pump(int client);
  // True when the client's packet is the armed query; the arming is used up.
  bool TakeArmed(const std::string& packet);

  std::string dir_, socket_, serverSocket_;
  int listener_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<int> dropped_{0};
  std::mutex mutex_;
  std::string armed_;
  std::vector<std::thread> links_;
  std::thread acceptor_;
};

}  // namespace zintra::test
