/*
 * Passes what is written to a pipe on to the terminal, from two sides: a thread that waits for
 * data, and Drain, which does not wait for the thread to wake. Both call ForwardAvailable under
 * mutex_, so that the bytes keep their order and Drain also waits for a block the thread has read
 * but not yet written. A second pipe serves only to stop the thread.
 */
#include "console/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace zintra {
namespace {

void MakePipe(int& readFd, int& writeFd) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  readFd = fds[0];
  writeFd = fds[1];
}

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    // A non-blocking terminal has no room just now: wait up to 100 ms and try again, so that no
    // bytes are dropped.
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    if (n <= 0) return;  // the terminal is gone; nothing can be shown
    data += n;
    size -= static_cast<size_t>(n);
  }
}

}  // namespace

CountedOutput::CountedOutput(int terminalFd) : terminalFd_(terminalFd) {
  int writeFd;
  MakePipe(readFd_, writeFd);
  MakePipe(wakeRead_, wakeWrite_);
  // Only the reading end: ForwardAvailable must return at an empty pipe, while the writer may
  // block until there is room.
  fcntl(readFd_, F_SETFL, O_NONBLOCK);
  fcntl(writeFd, F_SETPIPE_SZ, 1 << 20);  // fewer hand-overs; a smaller pipe works too
  stream_ = fdopen(writeFd, "w");
  if (!stream_) throw std::system_error(errno, std::generic_category(), "fdopen");
  // Without a stdio buffer the bytes are in the pipe at once, where the thread sees them.
  setvbuf(stream_, nullptr, _IONBF, 0);
  thread_ = std::thread([this] { Forward(); });
}

CountedOutput::~CountedOutput() {
  char stop = 1;
  WriteAll(wakeWrite_, &stop, 1);
  thread_.join();
  // The thread stops on the wake byte even if data is left; this passes on the rest while the pipe
  // is still open.
  Drain();
  fclose(stream_);
  close(readFd_);
  close(wakeRead_);
  close(wakeWrite_);
}

void CountedOutput::Drain() {
  std::fflush(stream_);
  std::lock_guard<std::mutex> lock(mutex_);
  ForwardAvailable();
}

void CountedOutput::ForwardAvailable() {
  char buffer[16384];
  for (;;) {
    ssize_t n = read(readFd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    WriteAll(terminalFd_, buffer, static_cast<size_t>(n));
    bytes_ += static_cast<uint64_t>(n);
  }
}

void CountedOutput::Forward() {
  for (;;) {
    pollfd p[2] = {{readFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents) return;
    std::lock_guard<std::mutex> lock(mutex_);
    ForwardAvailable();
  }
}

}  // namespace zintra
