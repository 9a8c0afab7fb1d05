// Files the program writes are built as a new file beside the old one and
// renamed over it, so a failure or a full disk never leaves a half-written file.
#pragma once
#include <string>

namespace zintra {

// What a written file is for; it decides the mode of a file that is new.
enum class FileUse {
  PortfolioData,  // exports, link and bookmark files, scripts: new ones are 0600
  Executed,       // command files we run: the umask's mode, never group or world writable
};

// Writes content to path atomically. A symlink is followed: the real file is
// replaced, in its own directory. The replacement keeps the old file's mode
// (made writable by its owner, so a read-only old file is replaced). On
// failure the old file is untouched, nothing is left behind, err = errno.
bool WriteFileAtomically(const std::string& path, const std::string& content, int& err,
                         FileUse use = FileUse::PortfolioData);

// The file a path names after following every symlink of its last part
// (the path itself when it is no symlink); false with err = errno (ELOOP
// after too many links).
bool ResolveFinalSymlinks(const std::string& path, std::string& real, int& err);

// A file that could not be written: which one, and errno.
struct WriteFailure {
  std::string path;
  int err = 0;
};

}  // namespace zintra
