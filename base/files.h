// The program directory and the file system operations the program needs.
#pragma once
#include <string>

#include "base/program_dir.h"

namespace zintra {

// Creates every missing directory of an absolute path; true when it exists afterwards.
bool ForceDir(const std::string& path);
// Text of the OS error errno e.
std::string OsMessage(int e);
// Deletes every file matching directory + shell mask; true when the last deletion worked.
bool DeleteFiles(const std::string& pathWithMask);
// Makes a file writable by its owner so that a read-only copy does not block us.
void MakeWritable(const std::string& path);

}  // namespace zintra
