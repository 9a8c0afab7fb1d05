/*
 * Opens a TCP connection of its own to a MySQL server, reads the greeting that the server sends
 * unasked, and takes the TLS capability bit from it. The addresses of the host are tried in turn
 * until one connects; then the packet header gives the length of the greeting to read and parse.
 * Nothing is sent, and a failure on the way ends as nullopt, which leaves false for a greeting
 * that lacks the flag.
 */
#include "storage/tls_probe.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zintra {

namespace {

constexpr uint16_t kClientSsl = 0x0800;  // capability flag of the greeting
constexpr uint8_t kProtocolVersion = 10;
constexpr size_t kMaxGreeting = 1024;

class Socket {
 public:
  // Takes ownership of fd. Copying is deleted because two owners would close the same number
  // twice.
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The time-out holds per address, so a host with several dead addresses can take a multiple of it.
int ConnectTo(const addrinfo& a, int timeoutSeconds) {
  const int fd = socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC, a.ai_protocol);
  if (fd < 0) return -1;
  // On Linux the send time-out also bounds the connect.
  timeval tv{timeoutSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  if (connect(fd, a.ai_addr, a.ai_addrlen) == 0) return fd;
  close(fd);
  return -1;
}

// recv may deliver less than asked, hence the loop; 0 means the server closed early and counts as
// failure.
bool ReadAll(int fd, uint8_t* into, size_t n) {
  while (n > 0) {
    const ssize_t got = recv(fd, into, n, 0);
    if (got <= 0) return false;
    into += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

// The greeting: protocol version, server version up to NUL, connection id
// (4), scramble (8), filler (1), the lower capability flags (2).
std::optional<bool> OffersTls(const std::vector<uint8_t>& greeting) {
  if (greeting.empty() || greeting[0] != kProtocolVersion) return std::nullopt;
  const auto nul = std::find(greeting.begin() + 1, greeting.end(), 0);
  // With a server version of six characters the NUL is at 7 and the flags at 7+1+4+8+1 = 21, so
  // the greeting needs at least 23 bytes.
  const size_t flags = static_cast<size_t>(nul - greeting.begin()) + 1 + 4 + 8 + 1;
  if (nul == greeting.end() || flags + 2 > greeting.size()) return std::nullopt;
  // Low byte first: 00 08 reads as 0x0800.
  const uint16_t caps = static_cast<uint16_t>(greeting[flags] | greeting[flags + 1] << 8);
  return (caps & kClientSsl) != 0;
}

}  // namespace

std::optional<bool> ServerOffersTls(const std::string& host, unsigned port, int timeoutSeconds) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return std::nullopt;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) fd = ConnectTo(*a, timeoutSeconds);
  freeaddrinfo(found);
  if (fd < 0) return std::nullopt;
  Socket s(fd);
  uint8_t header[4];
  if (!ReadAll(s.fd(), header, sizeof header)) return std::nullopt;
  // Three length bytes, lowest first; the fourth header byte is the packet's sequence number and
  // plays no part.
  const size_t length = header[0] | header[1] << 8 | header[2] << 16;
  if (length == 0 || length > kMaxGreeting) return std::nullopt;
  std::vector<uint8_t> greeting(length);
  if (!ReadAll(s.fd(), greeting.data(), length)) return std::nullopt;
  return OffersTls(greeting);
}

}  // namespace zintra
