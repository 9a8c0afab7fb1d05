// Files the program writes are built as a new file beside the old one and
// renamed over it, so a failure or a full disk never leaves a half-written file.
#pragma once
#include <string>

#include "base/file_error.h"

namespace zintra {

// What a written file is for; it decides the mode of a file that is new.
enum class FileUse {
  PortfolioData,  // exports, link and bookmark files, scripts: new ones are 0600
  Executed,       // command files we run: the umask's mode, never group or world writable
};

// Writes content to path atomically. A symlink is followed: the real file is
// replaced, in its own directory. The replacement keeps the old file's mode
// (made writable by its owner, so a read-only old file is replaced). On
// failure the old file is untouched, nothing is left behind, and *error
// names path and errno.
bool WriteFileAtomically(const std::string& path, const std::string& content, FileError* error,
                         FileUse use = FileUse::PortfolioData);

}  // namespace zintra
