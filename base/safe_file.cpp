#include "base/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace zintra {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit for a path

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

mode_t CurrentUmask() {
  // The umask can only be read by setting it, hence the second call to restore it.
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The mode of the replacement: the old file's, or one for a new file.
mode_t ModeFor(const std::string& real, FileUse use) {
  mode_t mode;
  struct stat st;
  if (stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    mode = (st.st_mode & 07777) | S_IRUSR | S_IWUSR;
  else
    mode = use == FileUse::PortfolioData ? 0600 : 0666 & ~CurrentUmask();
  // Anyone who may write a file we execute may run commands as this user.
  if (use == FileUse::Executed) mode &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
  return mode;
}

bool WriteAll(int fd, const std::string& content) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      // An interrupted write is repeated; other errors leave errno for the caller.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The file a path names after following every symlink of its last part
// (the path itself when it is no symlink); 0, or errno (ELOOP after too
// many links).
int ResolveFinalSymlinks(const std::string& path, std::string& real) {
  real = path;
  for (int hops = 0;; ++hops) {
    struct stat st;
    if (lstat(real.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    if (hops == kMaxLinks) return ELOOP;
    // st_size may be 0 (some file systems) or stale: grow until the link fits.
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n;
    while ((n = readlink(real.c_str(), target.data(), target.size())) >= 0 &&
           static_cast<size_t>(n) == target.size())
      target.resize(target.size() * 2);
    if (n < 0) return errno;
    std::string link(target.data(), static_cast<size_t>(n));
    real = !link.empty() && link[0] == '/' ? link : DirectoryOf(real) + link;
  }
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content, FileError* error,
                         FileUse use) {
  std::string real;
  if (const int err = ResolveFinalSymlinks(path, real)) return Failed(error, path, err);
  const mode_t mode = ModeFor(real, use);
  std::string temp = real + ".new-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return Failed(error, path, errno);
  auto fail = [&](int e) {
    close(fd);
    unlink(temp.c_str());
    return Failed(error, path, e);
  };
  if (!WriteAll(fd, content)) return fail(errno);
  if (fchmod(fd, mode) != 0) return fail(errno);
  if (fsync(fd) != 0) return fail(errno);
  if (close(fd) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    return Failed(error, path, e);
  }
  if (rename(temp.c_str(), real.c_str()) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    return Failed(error, path, e);
  }
  return true;
}

}  // namespace zintra
