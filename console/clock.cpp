/*
 * A thread redraws the clock when it sees a new second, polling the time rather than computing
 * when to wake. Stop sets stop_, cuts a running Sleep short and joins the thread, after which
 * Start may run again. Start and Stop use thread_ without a lock, so they belong in one thread.
 */
#include "console/clock.h"

#include <chrono>
#include <cstdio>

#include "base/dates.h"
#include "console/screen.h"

namespace zintra {

std::string ClockText(int weekday, int year, int month, int day, int hour, int minute, int second) {
  char text[32];
  char separator = (second % 2 == 0) ? ':' : '\xFA';
  const char* name = (weekday >= 1 && weekday <= 7) ? kWeekdays3[weekday] : "???";
  std::snprintf(text, sizeof text, "[%.3s, %02d.%02d.%04d %02d%c%02d]", name, day % 100, month % 100,
                year % 10000, hour % 100, separator, minute % 100);
  return text;
}

void Clock::Start() {
  if (Running()) return;
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
}

void Clock::Stop() {
  if (!Running()) return;
  {
    // Under the mutex, so that the change cannot fall between Sleep's test of stop_ and its wait,
    // where the wake-up would be lost.
    std::lock_guard<std::mutex> lock(sleepMutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool Clock::Sleep(int ms) {
  std::unique_lock<std::mutex> lock(sleepMutex_);
  return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void Clock::Run() {
  int shownSecond = 0;
  bool first = true;
  while (!stop_) {
    double now = Now();
    int year, month, day, hour, minute, second;
    DecodeTime(now, hour, minute, second);
    if (first) {
      // The first pass draws at once, with the colon of an even second.
      second = 0;
      first = false;
    } else {
      while (second == shownSecond) {
        if (!Sleep(32)) return;
        now = Now();
        DecodeTime(now, hour, minute, second);
      }
    }
    shownSecond = second;
    // From the same now as the time, so that both agree at midnight.
    DecodeDate(now, year, month, day);
    con_.WriteAbs(con_.ScreenWidth() - kClockWidth, 1,
                  ClockText(DayOfWeek(now), year, month, day, hour, minute, second), kClockAttr);
    con_.Refresh();
    if (!Sleep(200)) return;
  }
}

}  // namespace zintra
