// Reading the text files that other programs leave for us (quote files,
// fund pages, the link and bookmark files).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_error.h"

namespace zintra {

// The whole file; false, with *error filled, when it cannot be opened or
// read. A read-only file is made writable first, as with every file we take up.
bool ReadTextFile(const std::string& path, std::string& content, FileError* error);
// A file that another program left for us, taken up only when it is a
// regular file (a FIFO would hang us, a device never ends) of at most
// maxBytes.
enum class LeftFile { Read, Missing, OpenFailed, NotRegular, TooLarge, ReadFailed };
// Opens it for reading (fd is the caller's to close); *error is filled for
// Missing and OpenFailed.
LeftFile OpenLeftFile(const std::string& path, size_t maxBytes, int& fd, FileError* error);
// At most maxBytes of fd; false with *err = errno on a read error.
bool ReadUpTo(int fd, size_t maxBytes, std::string& content, int* err);
// Each line of fd without its LF or CR LF end, of which only the first
// keep bytes are kept; a last line without an end counts. False with
// *err = errno on a read error.
bool ForEachLine(int fd, size_t keep, const std::function<void(const std::string&)>& line,
                 int* err);
// The whole file when it is one to take up; *error is filled for Missing,
// OpenFailed and ReadFailed.
LeftFile ReadLeftFile(const std::string& path, size_t maxBytes, std::string& content, FileError* error);

// Lines without their LF or CR LF ends; a last line without an end counts.
std::vector<std::string> SplitLines(std::string_view content);
// Deletes one file by its exact name (no mask), also a read-only one.
bool RemoveFile(const std::string& path);

}  // namespace zintra
