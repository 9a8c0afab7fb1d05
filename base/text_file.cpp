#include "base/text_file.h"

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
