// The log is the last place a failure is reported to. When the log itself
// cannot be written, its first failure is kept for the end of the run.
#pragma once
#include <optional>
#include <string>

#include "base/file_error.h"

namespace zintra {

// Keeps the first failure of the run; later ones add nothing new.
void NoteLogFailure(const std::string& path, int err);
std::optional<FileError> FirstLogFailure();

}  // namespace zintra
