/*
 * Shows a waiting notice over whatever is on the screen and puts the covered cells back once the
 * answer has come. The constructor registers the box with the session's database and the
 * destructor takes it off again, so the Session has to outlive it. Waiting leaves the saved cells
 * and their position for Answered.
 */
#include "ui/server_wait_box.h"

#include "base/dates.h"
#include "ui/session.h"

namespace zintra {

std::string ServerWaitText(double since) {
  return "Warte auf den Datenbankserver seit " + TimeHMS(since) + " ...";
}

ServerWaitBox::ServerWaitBox(Session& s) : s_(s) { s_.db.SetWaitNotice(this); }

ServerWaitBox::~ServerWaitBox() { s_.db.SetWaitNotice(nullptr); }

void ServerWaitBox::Waiting(double since) {
  Console& con = s_.con;
  const std::string text = ServerWaitText(since);
  if (!con.ScreenActive()) {
    con.PrintLine(text);
    return;
  }
  width_ = static_cast<int>(text.size()) + 4;
  height_ = 3;
  x_ = (con.ScreenWidth() - width_) / 2 + 1;
  y_ = (con.ScreenHeight() - height_) / 2 + 1;
  // The cells are saved before the first WriteAbs, or Answered would bring back the box itself.
  covered_.clear();
  for (int y = y_; y < y_ + height_; ++y)
    for (int x = x_; x < x_ + width_; ++x) covered_.push_back(con.CellAt(x, y));
  const std::string line(static_cast<size_t>(width_ - 2), '\xC4');
  const uint8_t attr = s_.cfg.COLORWARN;
  con.WriteAbs(x_, y_, "\xDA" + line + "\xBF", attr);
  con.WriteAbs(x_, y_ + 1, "\xB3 " + text + " \xB3", attr);
  con.WriteAbs(x_, y_ + 2, "\xC0" + line + "\xD9", attr);
  con.Refresh();
}

void ServerWaitBox::Answered() {
  // Nothing was saved when Waiting only printed a line, so there is nothing to restore.
  if (covered_.empty()) return;
  Console& con = s_.con;
  size_t k = 0;
  for (int y = y_; y < y_ + height_; ++y)
    for (int x = x_; x < x_ + width_; ++x) con.SetCell(x, y, covered_[k++]);
  covered_.clear();
  con.Refresh();
}

}  // namespace zintra
