// Files the program writes are built as a new file beside the old one and
// renamed over it, so a failure or a full disk never leaves a half-written file.
#pragma once
#include <string>

namespace zintra {

// Writes content to path atomically. A read-only old file is replaced. On
// failure the old file is untouched, nothing is left behind, err = errno.
bool WriteFileAtomically(const std::string& path, const std::string& content, int& err);

// A file that could not be written: which one, and errno.
struct WriteFailure {
  std::string path;
  int err = 0;
};

}  // namespace zintra
