#include "base/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "base/files.h"

namespace zintra {

LeftFile OpenLeftFile(const std::string& path, size_t maxBytes, int& fd, FileError* error) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    Failed(error, path, errno);
    return error->err == ENOENT ? LeftFile::Missing : LeftFile::OpenFailed;
  }
  if (!S_ISREG(st.st_mode)) return LeftFile::NotRegular;
  MakeWritable(path);
  // Not blocking: the name may have become a FIFO since the look above.
  fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Failed(error, path, errno);
    return LeftFile::OpenFailed;
  }
  LeftFile result = LeftFile::Read;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    result = LeftFile::NotRegular;
  else if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    result = LeftFile::TooLarge;
  if (result != LeftFile::Read) close(fd);
  return result;
}

namespace {

// The next block of fd: its size, 0 at the end, -1 with *err on a read error.
ssize_t ReadBlock(int fd, char* buf, size_t size, int* err) {
  for (;;) {
    ssize_t n = read(fd, buf, size);
    if (n >= 0) return n;
    if (errno != EINTR) {
      *err = errno;
      return -1;
    }
  }
}

}  // namespace

bool ReadUpTo(int fd, size_t maxBytes, std::string& content, int* err) {
  content.clear();
  char buf[65536];
  while (content.size() < maxBytes) {
    ssize_t n = ReadBlock(fd, buf, std::min(sizeof buf, maxBytes - content.size()), err);
    if (n < 0) return false;
    if (n == 0) break;
    content.append(buf, static_cast<size_t>(n));
  }
  return true;
}

bool ForEachLine(int fd, size_t keep, const std::function<void(const std::string&)>& line,
                 int* err) {
  std::string current;
  size_t length = 0;  // of the whole line, also the bytes not kept
  bool pending = false;
  auto end = [&] {
    // The CR of a CR LF end is the line's own last byte only when all of it was kept.
    if (length <= keep + 1 && !current.empty() && current.back() == '\r') current.pop_back();
    line(current.substr(0, std::min(current.size(), keep)));
    current.clear();
    length = 0;
    pending = false;
  };
  char buf[65536];
  for (;;) {
    ssize_t n = ReadBlock(fd, buf, sizeof buf, err);
    if (n < 0) return false;
    if (n == 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == '\n') {
        end();
        continue;
      }
      pending = true;
      // One byte beyond keep tells whether a CR ended the kept part.
      if (current.size() <= keep) current += buf[i];
      ++length;
    }
  }
  if (pending) end();
  return true;
}

bool ReadTextFile(const std::string& path, std::string& content, FileError* error) {
  MakeWritable(path);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failed(error, path, errno);
  int err = 0;
  const bool read = ReadUpTo(fd, std::string::npos, content, &err);
  close(fd);
  return read || Failed(error, path, err);
}

LeftFile ReadLeftFile(const std::string& path, size_t maxBytes, std::string& content, FileError* error) {
  content.clear();
  int fd = -1;
  LeftFile result = OpenLeftFile(path, maxBytes, fd, error);
  if (result != LeftFile::Read) return result;
  // A file that grows while we read it is held to the same limit.
  if (int err = 0; !ReadUpTo(fd, maxBytes + 1, content, &err)) {
    Failed(error, path, err);
    result = LeftFile::ReadFailed;
  } else if (content.size() > maxBytes) {
    result = LeftFile::TooLarge;
  }
  close(fd);
  if (result != LeftFile::Read) content.clear();
  return result;
}

std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < content.size()) {
    size_t lf = content.find('\n', pos);
    size_t end = lf == std::string_view::npos ? content.size() : lf;
    size_t len = end - pos;
    if (len > 0 && content[end - 1] == '\r') --len;
    lines.emplace_back(content.substr(pos, len));
    if (lf == std::string_view::npos) break;
    pos = lf + 1;
  }
  return lines;
}

bool RemoveFile(const std::string& path) {
  MakeWritable(path);
  return std::remove(path.c_str()) == 0;
}

}  // namespace zintra
