#include "base/log_failure.h"

#include <mutex>

namespace zintra {

namespace {
std::mutex mu;  // the clock thread never logs, but the log must not care
std::optional<LogFailure> first;
}  // namespace

void NoteLogFailure(const std::string& path, int err) {
  std::lock_guard lock(mu);
  if (!first) first = LogFailure{path, err};
}

std::optional<LogFailure> FirstLogFailure() {
  std::lock_guard lock(mu);
  return first;
}

}  // namespace zintra
