// A TCP proxy on the loopback interface that delays every byte by half a
// round trip time in each direction: the benchmark's server "across the
// network". The delay can be changed between measurements; bandwidth is
// not limited.
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zintra::bench {

class DelayProxy {
 public:
  // Forwards connections to 127.0.0.1:targetPort.
  explicit DelayProxy(int targetPort);
  ~DelayProxy();
  DelayProxy(const DelayProxy&) = delete;
  DelayProxy& operator=(const DelayProxy&) = delete;

  int port() const { return port_; }
  // The round trip time that data sent from now on meets.
  void SetRttMs(double ms) { halfRttUs_ = static_cast<long>(ms * 500); }

 private:
  struct Link;
  void Accept();

  const int targetPort_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<long> halfRttUs_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::unique_ptr<Link>> links_;
  std::thread acceptor_;
};

}  // namespace zintra::bench
