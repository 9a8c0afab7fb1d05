// The clock in the top right corner: weekday, date and time, rewritten by a
// thread of its own once a second, with the separator blinking.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace zintra {

class Console;

constexpr int kClockWidth = 23;
constexpr uint8_t kClockAttr = 0x0F;  // EditColor

// "[Don, 19.12.2002 14:05]"; on odd seconds 0xFA stands for the colon.
// weekday 1 = Sunday ... 7 = Saturday.
std::string ClockText(int weekday, int year, int month, int day, int hour, int minute, int second);

class Clock {
 public:
  explicit Clock(Console& con) : con_(con) {}
  ~Clock() { Stop(); }
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  void Start();  // nothing while it runs
  void Stop();   // waits for the thread's end; nothing while stopped
  bool Running() const { return thread_.joinable(); }

 private:
  void Run();
  // Sleeps, waking early when stopped; false when stopped.
  bool Sleep(int ms);

  Console& con_;
  std::thread thread_;
  std::atomic<bool> stop_{true};
  std::mutex sleepMutex_;
  std::condition_variable wake_;
};

}  // namespace zintra
