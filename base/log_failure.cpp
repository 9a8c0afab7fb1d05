#include "base/log_failure.h"

#include <mutex>

namespace zintra {

namespace {
std::mutex mu;  // the clock thread never logs, but the log must not care
std::optional<FileError> first;
}  // namespace

void NoteLogFailure(const std::string& path, int err) {
  std::lock_guard lock(mu);
  if (!first) first = FileError{path, err};
}

std::optional<FileError> FirstLogFailure() {
  std::lock_guard lock(mu);
  return first;
}

}  // namespace zintra
