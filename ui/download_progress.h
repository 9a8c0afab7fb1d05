// The "[Kurse holen]" window while the command file runs: the request under
// way as the file announces it, and Esc (or Ctrl-C) to stop the download.
#pragma once
#include <exception>
#include <utility>
#include <vector>

#include "console/keys.h"
#include <string>

namespace zintra {

struct Session;

class DownloadProgressWindow {
 public:
  explicit DownloadProgressWindow(Session& s);
  ~DownloadProgressWindow();
  DownloadProgressWindow(const DownloadProgressWindow&) = delete;
  DownloadProgressWindow& operator=(const DownloadProgressWindow&) = delete;

  // A line of the command file's output; only its "Anfrage" lines are shown.
  void Line(const std::string& utf8);
  // Whether the user asked to stop: Esc or Ctrl-C, or the program is to end.
  // Other keys wait for the screen that follows.
  bool StopWanted();
  bool Stopped() const { return stopped_; }
  // What broke off the key wait (the program is to end), passed on once the
  // command file has ended.
  void RethrowInterruption();

 private:
  Session& s_;
  bool stopped_ = false;
  std::exception_ptr interruption_;
  std::vector<Key> otherKeys_;
};

}  // namespace zintra
