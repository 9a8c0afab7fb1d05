/*
 * Shows the request under way while a command runs and notes a wish to stop it. The caller feeds
 * output lines in and polls for a stop; once given, the stop stays. Other keys and an exception
 * from the key wait are held back, the keys until the window closes and the exception until the
 * caller asks for it.
 */
#include "ui/download_progress.h"

#include "base/cp850.h"
#include "base/text.h"
#include "console/end_request.h"
#include "console/keys.h"
#include "ui/session.h"

namespace zintra {

namespace {

constexpr int kWidth = 74;
constexpr const char* kRequestPrefix = "Anfrage ";
constexpr uint8_t kCtrlC = 3;

}  // namespace

DownloadProgressWindow::DownloadProgressWindow(Session& s) : s_(s) {
  s_.con.OpenCenteredWindow(kWidth, 5, 0, s_.cfg.COLORWARN, "[Kurse holen]");
  s_.con.WriteAt(2, 3, "Esc: abbrechen, was angekommen ist, bleibt", s_.cfg.COLORWARN);
  s_.con.Refresh();
}

DownloadProgressWindow::~DownloadProgressWindow() {
  s_.con.CloseWindow();
  // The keys go back last first: a and b, typed in that order, are put back as b, then a.
  for (auto key = otherKeys_.rbegin(); key != otherKeys_.rend(); ++key) s_.con.PutBack(*key);
}

void DownloadProgressWindow::Line(const std::string& utf8) {
  if (utf8.rfind(kRequestPrefix, 0) != 0) return;
  s_.con.WriteAt(2, 1, std::string(kWidth - 4, ' '), s_.cfg.COLORWARNHI);
  s_.con.WriteAt(2, 1, Cut(VisibleControls(Utf8ToCp850IfUtf8(utf8)), kWidth - 4), s_.cfg.COLORWARNHI);
  s_.con.Refresh();
}

bool DownloadProgressWindow::StopWanted() {
  if (stopped_) return true;
  try {
    if (EndSignal() != 0) return stopped_ = true;
    while (s_.con.KeyPressed()) {
      const Key key = s_.con.ReadKey();
      if (key.is(keys::kEsc) || key.is(kCtrlC)) return stopped_ = true;
      otherKeys_.push_back(key);
    }
  } catch (...) {
    interruption_ = std::current_exception();
    stopped_ = true;
  }
  return stopped_;
}

void DownloadProgressWindow::RethrowInterruption() {
  if (interruption_) std::rethrow_exception(std::exchange(interruption_, nullptr));
}

}  // namespace zintra
