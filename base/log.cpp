#include "base/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/cp850.h"
#include "base/dates.h"
#include "base/files.h"
#include "base/log_failure.h"

namespace zintra {

void WriteLog(std::string_view message) {
  std::string path = ProgramDir() + "MyZintra.Log";
  double now = Now();
  // Read on this system with its own tools: UTF-8, like every file we write.
  std::string line = std::string(kWeekdays2[DayOfWeek(now)]) + " " + DateDe(now) + " " +
                     TimeHM(now) + " " + Cp850ToUtf8(message) + "\r\n";
  // A symlink put in the log's place would let us append to any file of
  // this user; a FIFO would hang the run.
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return NoteLogFailure(path, errno);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return NoteLogFailure(path, EINVAL);
  }
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      NoteLogFailure(path, n < 0 ? errno : EIO);
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (close(fd) != 0 && left == 0) NoteLogFailure(path, errno);
}

void LogOsError(std::string_view operation, int err) {
  WriteLog(std::string(operation) + " rc:" + std::to_string(err) + " - " + OsMessage(err));
}

void LogFileError(std::string_view path, std::string_view operation, int err) {
  LogOsError(Utf8ToCp850IfUtf8(path) + " " + std::string(operation), err);
}

}  // namespace zintra
