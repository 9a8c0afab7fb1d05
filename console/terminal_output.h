// The path from ncurses to the terminal: ncurses writes into a pipe, and
// everything read from it is passed on to the terminal and counted.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>

namespace zintra {

class CountedOutput {
 public:
  explicit CountedOutput(int terminalFd);  // throws std::system_error
  ~CountedOutput();
  CountedOutput(const CountedOutput&) = delete;
  CountedOutput& operator=(const CountedOutput&) = delete;

  FILE* Stream() { return stream_; }  // the writing end, for ncurses
  // Returns when everything written so far has reached the terminal.
  void Drain();
  uint64_t Bytes() const { return bytes_; }

 private:
  // A thread forwards as well, so that a large update cannot fill the pipe
  // and block ncurses before Drain runs.
  void Forward();
  void ForwardAvailable();  // with mutex_ held

  int terminalFd_;
  int readFd_ = -1;
  int wakeRead_ = -1, wakeWrite_ = -1;
  FILE* stream_ = nullptr;
  std::mutex mutex_;
  std::atomic<uint64_t> bytes_{0};
  std::thread thread_;
};

}  // namespace zintra
