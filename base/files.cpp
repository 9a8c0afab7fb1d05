/*
 * File system helpers that report through their return value and throw nothing for an ordinary
 * file system error.
 */
#include "base/files.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace zintra {

bool ForceDir(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The result rests on this check, not on ec from the creation: an existing directory is a
  // success, a plain file in its place is not.
  return std::filesystem::is_directory(path, ec);
}

std::string OsMessage(int e) { return std::strerror(e); }

bool DeleteFiles(const std::string& pathWithMask) {
  size_t slash = pathWithMask.rfind('/');
  std::string dir = slash == std::string::npos ? "." : pathWithMask.substr(0, slash);
  std::string mask = slash == std::string::npos ? pathWithMask : pathWithMask.substr(slash + 1);
  DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
  if (!d) return false;
  // Names are gathered before anything is deleted, so the directory does not change while readdir
  // walks it.
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (fnmatch(mask.c_str(), name.c_str(), 0) == 0) names.push_back(name);
  }
  closedir(d);
  // Stays false when nothing matches.
  bool ok = false;
  for (const auto& name : names) {
    std::string full = dir + "/" + name;
    MakeWritable(full);
    ok = std::remove(full.c_str()) == 0;
  }
  return ok;
}

void MakeWritable(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR | S_IRUSR);
}

}  // namespace zintra
