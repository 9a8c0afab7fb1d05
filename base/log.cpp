#include "base/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/dates.h"
#include "base/files.h"

namespace zintra {

void WriteLog(std::string_view message) {
  std::string path = ProgramDir() + "MyZintra.Log";
  double now = Now();
  std::string line = std::string(kWeekdays2[DayOfWeek(now)]) + " " + DateDe(now) + " " +
                     TimeHM(now) + " " + std::string(message) + "\r\n";
  // A symlink put in the log's place would let us append to any file of
  // this user; a FIFO would hang the run.
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                0666);
  if (fd < 0) return;  // the log is best effort: nowhere else to report it
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
      ssize_t n = write(fd, p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
  }
  close(fd);
}

}  // namespace zintra
