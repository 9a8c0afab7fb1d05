#include "base/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/files.h"

namespace zintra {

bool ReadTextFile(const std::string& path, std::string& content, int& err) {
  MakeWritable(path);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    err = errno;
    return false;
  }
  content.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
  bool failed = std::ferror(f) != 0;
  int e = errno;
  std::fclose(f);
  if (failed) {
    err = e;
    return false;
  }
  return true;
}

LeftFile ReadLeftFile(const std::string& path, size_t maxBytes, std::string& content, int& err) {
  content.clear();
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    err = errno;
    return err == ENOENT ? LeftFile::Missing : LeftFile::OpenFailed;
  }
  if (!S_ISREG(st.st_mode)) return LeftFile::NotRegular;
  MakeWritable(path);
  // Not blocking: the name may have become a FIFO since the look above.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return LeftFile::OpenFailed;
  }
  auto done = [&](LeftFile result) {
    close(fd);
    if (result != LeftFile::Read) content.clear();
    return result;
  };
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return done(LeftFile::NotRegular);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return done(LeftFile::TooLarge);
  content.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      return done(LeftFile::ReadFailed);
    }
    if (n == 0) break;
    // A file that grows while we read it is held to the same limit.
    if (content.size() + static_cast<size_t>(n) > maxBytes) return done(LeftFile::TooLarge);
    content.append(buf, static_cast<size_t>(n));
  }
  return done(LeftFile::Read);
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
