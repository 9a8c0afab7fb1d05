/*
 * Lets a test run into a real "no space" error by mounting a size-limited tmpfs and writing one
 * file until it is full. The mount lasts as long as its TmpfsMount object. A failed mount does not
 * throw, so callers have to ask mounted() before calling FillDisk, which would otherwise fill the
 * underlying disk.
 */
#include "support/fault_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zintra::test {

TmpfsMount::TmpfsMount(const std::string& dir, size_t bytes) : dir_(dir) {
  if (geteuid() != 0) {
    error_ = "mounting needs root";
    return;
  }
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    error_ = std::string("mount failed: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

TmpfsMount::~TmpfsMount() {
  if (!mounted_) return;
  // A lazy unmount as the last resort, so that no test leaves a mount behind.
  if (umount(dir_.c_str()) != 0) umount2(dir_.c_str(), MNT_DETACH);
}

void FillDisk(const std::string& dir) {
  // Joined without a separator, so dir must end in a slash.
  const std::string path = dir + "filler";
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  const std::vector<char> block(4096, 'x');
  for (;;) {
    ssize_t n = write(fd, block.data(), block.size());
    // A short write counts as progress; the next one then reports the error.
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  // Saved first because close may overwrite errno.
  const int err = errno;
  close(fd);
  if (err != ENOSPC) throw std::runtime_error("filling " + path + ": " + std::strerror(err));
}

}  // namespace zintra::test
