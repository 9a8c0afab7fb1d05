/*
 * Relays bytes between clients and the server, with one thread accepting and one more pumping each
 * connection in both directions. A statement armed by the test is recognised in the client's
 * packets by whichever pump sees it first; that pump still forwards it, then closes both ends at
 * the server's next bytes. The armed text is shared under the mutex, the stop flag and the drop
 * count are atomic. Arm a statement before the client sends it.
 */
#include "support/answer_drop_proxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace zintra::test {

namespace {

// First payload byte of a query packet, at offset 4 behind the header.
constexpr unsigned char kComQuery = 3;

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating NUL must fit too, so a path exactly as long as sun_path is refused.
  if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

bool SendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // send may take only part of the data. MSG_NOSIGNAL turns a closed peer into an error return,
    // where SIGPIPE would end the test process.
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

AnswerDropProxy::AnswerDropProxy(const std::string& serverSocket) : serverSocket_(serverSocket) {
  std::string tmpl = "/tmp/zproxy-XXXXXX";
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  socket_ = dir_ + "/proxy.sock";
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(socket_);
  if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0)
    throw std::runtime_error("proxy socket: " + std::string(std::strerror(errno)));
  acceptor_ = std::thread([this] { Accept(); });
}

AnswerDropProxy::~AnswerDropProxy() {
  // The order matters: shutdown wakes the blocked accept4, and links_ may be walked only once the
  // acceptor, which appends to it, has been joined. The pumps see stop_ within one poll timeout of
  // 100 ms.
  stop_ = true;
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  for (std::thread& link : links_) link.join();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void AnswerDropProxy::DropAnswerTo(const std::string& statement) {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = statement;
}

bool AnswerDropProxy::TakeArmed(const std::string& packet) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An empty armed_ means nothing is armed. The text must match to the packet's end, so "select 1"
  // does not match "select 1 ".
  if (armed_.empty() || packet.size() < 5 || static_cast<unsigned char>(packet[4]) != kComQuery ||
      packet.compare(5, std::string::npos, armed_) != 0)
    return false;
  armed_.clear();
  return true;
}

void AnswerDropProxy::Accept() {
  while (!stop_) {
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;  // shut down
    links_.emplace_back([this, client] { Pump(client); });
  }
}

void AnswerDropProxy::Pump(int client) {
  const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(serverSocket_);
  if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(client);
    if (server >= 0) close(server);
    return;
  }
  std::string fromClient;  // bytes of a packet not yet complete
  bool dropNextAnswer = false;
  char buffer[65536];
  while (!stop_) {
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    if (poll(fds, 2, 100) < 0) break;
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = recv(server, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      if (dropNextAnswer) {
        // Counted before the sockets close, so a client that notices the cut finds the count
        // already raised.
        ++dropped_;
        break;
      }
      if (!SendAll(client, buffer, static_cast<size_t>(n))) break;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      fromClient.append(buffer, static_cast<size_t>(n));
      // Whole packets: three bytes of length, one of sequence, the payload.
      bool sent = true;
      while (sent && fromClient.size() >= 4) {
        // The length is stored low byte first: 0x10 0x01 0x00 gives 16 + 256 = 272, a packet of
        // 276 bytes with its header. An incomplete one waits in fromClient for the next recv.
        const size_t length = static_cast<unsigned char>(fromClient[0]) |
                              static_cast<unsigned char>(fromClient[1]) << 8 |
                              static_cast<unsigned char>(fromClient[2]) << 16;
        if (fromClient.size() < 4 + length) break;
        const std::string packet = fromClient.substr(0, 4 + length);
        fromClient.erase(0, 4 + length);
        if (TakeArmed(packet)) dropNextAnswer = true;
        sent = SendAll(server, packet.data(), packet.size());
      }
      if (!sent) break;
    }
  }
  close(client);
  close(server);
}

}  // namespace zintra::test
