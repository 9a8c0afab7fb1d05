#include "base/log.h"

#include <cerrno>
#include <cstdio>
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
  FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) f = std::fopen(path.c_str(), "wb");
  if (!f) return NoteLogFailure(path, errno);
  const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
  const int err = errno;
  if (std::fclose(f) != 0 || !written) NoteLogFailure(path, written ? errno : err);
}

}  // namespace zintra
