#include "storage/server_wait.h"

#include "base/dates.h"

namespace zintra {

void ServerWaitWatch::SetNotice(ServerWaitNotice* notice) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  if (shown_ && notice_) notice_->Answered();
  shown_ = false;
  notice_ = notice;
  stop_ = false;
  if (notice_) thread_ = std::thread([this] { Run(); });
}

void ServerWaitWatch::Begin() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!notice_) return;
    waiting_ = true;
    begun_ = std::chrono::steady_clock::now();
    since_ = Now();
  }
  changed_.notify_all();
}

void ServerWaitWatch::End() {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_ = false;
  // Under the lock: the notice is never cleared while it is being drawn.
  if (shown_) notice_->Answered();
  shown_ = false;
}

void ServerWaitWatch::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (!waiting_ || shown_) {
      changed_.wait(lock);
      continue;
    }
    if (std::chrono::steady_clock::now() - begun_ >= kDelay) {
      shown_ = true;
      notice_->Waiting(since_);
      continue;
    }
    // Short sleeps rather than a timed wait: a clock set for a test (faketime)
    // moves the time a timed wait compares with, but not a sleep.
    lock.unlock();
    std::this_thread::sleep_for(kPoll);
    lock.lock();
  }
}

}  // namespace zintra
