// The notice while the database server keeps its answer waiting: a box in
// the middle of the screen (before the screen is shown, a line of standard
// output), drawn from the session's watching thread and taken away again when
// the answer comes.
#pragma once
#include <string>
#include <vector>

#include "console/screen.h"
#include "storage/server_wait.h"

namespace zintra {

struct Session;

// "Warte auf den Datenbankserver seit hh:mm:ss ..."
std::string ServerWaitText(double since);

// Installs itself on the session's database for its lifetime.
class ServerWaitBox : public ServerWaitNotice {
 public:
  explicit ServerWaitBox(Session& s);
  ~ServerWaitBox() override;
  ServerWaitBox(const ServerWaitBox&) = delete;
  ServerWaitBox& operator=(const ServerWaitBox&) = delete;

  void Waiting(double since) override;
  void Answered() override;

 private:
  Session& s_;
  // The cells the box covers, row by row from (x_, y_); empty when none is shown.
  std::vector<Cell> covered_;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace zintra
