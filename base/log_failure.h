// The log is the last place a failure is reported to. When the log itself
// cannot be written, its first failure is kept for the end of the run.
#pragma once
#include <optional>
#include <string>

namespace zintra {

struct LogFailure {
  std::string path;
  int err = 0;
};

// Keeps the first failure of the run; later ones add nothing new.
void NoteLogFailure(const std::string& path, int err);
std::optional<LogFailure> FirstLogFailure();

}  // namespace zintra
