// Why a file could not be read or written. A function that reads or writes
// a file takes a FileError* and fills it when it returns false; the caller
// builds its log line ("path operation rc:N - text") and its message from it.
#pragma once
#include <string>

namespace zintra {

struct FileError {
  std::string path;  // as the caller named the file
  int err = 0;       // errno
};

// Fills *error and returns false, for `return Failed(error, path, errno);`.
inline bool Failed(FileError* error, const std::string& path, int err) {
  *error = {path, err};
  return false;
}

}  // namespace zintra
