// What the user sees while the database server keeps an answer waiting.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zintra {

// Told from another thread that the server has not answered for a moment;
// Answered follows on the waiting thread once the answer (or the error) is
// there. Neither may call the database.
class ServerWaitNotice {
 public:
  virtual ~ServerWaitNotice() = default;
  // since: the program's clock value when the statement was sent.
  virtual void Waiting(double since) = 0;
  virtual void Answered() = 0;
};

// Watches the calls to the server: a call that takes longer than the delay
// raises the notice until it returns. One thread, started with the notice.
class ServerWaitWatch {
 public:
  static constexpr std::chrono::milliseconds kDelay{1500};
  static constexpr std::chrono::milliseconds kPoll{50};

  ServerWaitWatch() = default;
  ~ServerWaitWatch() { SetNotice(nullptr); }
  ServerWaitWatch(const ServerWaitWatch&) = delete;
  ServerWaitWatch& operator=(const ServerWaitWatch&) = delete;

  // nullptr stops the watching.
  void SetNotice(ServerWaitNotice* notice);
  void Begin();
  void End();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  ServerWaitNotice* notice_ = nullptr;
  bool stop_ = false;
  bool waiting_ = false;
  bool shown_ = false;
  std::chrono::steady_clock::time_point begun_;
  double since_ = 0;
  std::thread thread_;
};

// Begin and End of one call, also when it throws.
class ServerCall {
 public:
  explicit ServerCall(ServerWaitWatch& watch) : watch_(watch) { watch_.Begin(); }
  ~ServerCall() { watch_.End(); }
  ServerCall(const ServerCall&) = delete;
  ServerCall& operator=(const ServerCall&) = delete;

 private:
  ServerWaitWatch& watch_;
};

}  // namespace zintra
