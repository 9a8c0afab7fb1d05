/*
 * Replaces a file's content so that readers find either the old file or the complete new one. The
 * path is first followed through its symlinks, then a temporary file beside the real target is
 * filled, given its mode, synced and renamed over it. A failure before the rename leaves the old
 * file as it was and removes the temporary one.
 */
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

}  // namespace

bool ResolveFinalSymlinks(const std::string& path, std::string& real, int& err) {
  real = path;
  for (int hops = 0;; ++hops) {
    struct stat st;
    // A path that does not exist yet is also a success: it names the file to be created.
    if (lstat(real.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    if (hops == kMaxLinks) {
      err = ELOOP;
      return false;
    }
    // st_size may be 0 (some file systems) or stale: grow until the link fits.
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n;
    // A result that fills the buffer may have been cut short, so it is read again with twice the
    // room.
    while ((n = readlink(real.c_str(), target.data(), target.size())) >= 0 &&
           static_cast<size_t>(n) == target.size())
      target.resize(target.size() * 2);
    if (n < 0) {
      err = errno;
      return false;
    }
    std::string link(target.data(), static_cast<size_t>(n));
    // A relative target counts from the link's own directory: /a/b pointing to c gives /a/c.
    real = !link.empty() && link[0] == '/' ? link : DirectoryOf(real) + link;
  }
}

bool WriteFileAtomically(const std::string& path, const std::string& content, int& err,
                         FileUse use) {
  std::string real;
  if (!ResolveFinalSymlinks(path, real, err)) return false;
  const mode_t mode = ModeFor(real, use);
  // rename cannot cross file systems, so the temporary file sits in the target's directory.
  std::string temp = real + ".new-XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    err = errno;
    return false;
  }
  // Takes the error as an argument because close and unlink may overwrite errno.
  auto fail = [&](int e) {
    err = e;
    close(fd);
    unlink(temp.c_str());
    return false;
  };
  if (!WriteAll(fd, content)) return fail(errno);
  if (fchmod(fd, mode) != 0) return fail(errno);
  // The data must reach the disk before the rename, or a crash could leave the name on an
  // incomplete file.
  if (fsync(fd) != 0) return fail(errno);
  // Does not use fail, which would close fd a second time.
  if (close(fd) != 0) {
    err = errno;
    unlink(temp.c_str());
    return false;
  }
  if (rename(temp.c_str(), real.c_str()) != 0) {
    err = errno;
    unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace zintra
