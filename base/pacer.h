// Lets something happen at most once per interval, however often it is asked.
#pragma once
#include <chrono>

namespace zintra {

class Pacer {
 public:
  explicit Pacer(std::chrono::milliseconds interval) : interval_(interval) {}
  // True at the first call and then once the interval has passed since the last true.
  bool Due() {
    const auto now = std::chrono::steady_clock::now();
    if (started_ && now - last_ < interval_) return false;
    started_ = true;
    last_ = now;
    return true;
  }

 private:
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

}  // namespace zintra
