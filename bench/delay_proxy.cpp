/*
 * Accepts connections on a loopback port, opens one to the target for each and passes the bytes
 * both ways with a delay. Accept runs on its own thread and makes a Link per connection. A Link
 * has a Pipe for each direction, and a Pipe has a reader thread that queues chunks with a due time
 * and a writer thread that sends them when due. An empty chunk marks the end. The order at the end
 * matters: stop accepting, shut the sockets down, join the threads, then close.
 */
#include "bench/delay_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <stdexcept>
#include <string>

namespace zintra::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Without this, Nagle's algorithm could hold small packets back and add to the delay that was set.
void NoDelay(int fd) {
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

int ConnectLoopback(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  NoDelay(fd);
  return fd;
}

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end
    // the process. send may take only part of the bytes, hence the loop.
    const ssize_t w = send(fd, p, n, MSG_NOSIGNAL);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// One direction of a connection: what the reader takes in is handed on by
// the writer once its delay has passed, so that a long answer is delayed
// once, not once per piece.
class Pipe {
 public:
  Pipe(int from, int to, const std::atomic<long>& halfRttUs)
      : from_(from), to_(to), halfRttUs_(halfRttUs), reader_([this] { Read(); }), writer_([this] {
          Write();
        }) {}
  // Waits for both threads, so the sockets must have ended or been shut down before.
  ~Pipe() {
    reader_.join();
    writer_.join();
  }

 private:
  struct Chunk {
    Clock::time_point due;
    std::string bytes;  // empty: the end
  };

  void Read() {
    char buf[65536];
    for (;;) {
      const ssize_t n = recv(from_, buf, sizeof buf, 0);
      // An end of stream and an error both become the empty chunk, which is pushed once and last.
      Push(n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string());
      if (n <= 0) return;
    }
  }
  void Push(std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The due time counts from arrival: with half a round trip of 5 ms, chunks arriving at 0, 1
    // and 2 ms leave at 5, 6 and 7 ms, not at 5, 10 and 15.
    queue_.push_back(
        {Clock::now() + std::chrono::microseconds(halfRttUs_.load()), std::move(bytes)});
    ready_.notify_one();
  }
  void Write() {
    for (;;) {
      Chunk c;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [this] { return !queue_.empty(); });
        c = std::move(queue_.front());
        queue_.pop_front();
      }
      // Sleeping without the lock lets the reader go on queueing meanwhile.
      std::this_thread::sleep_until(c.due);
      if (c.bytes.empty() || !WriteAll(to_, c.bytes.data(), c.bytes.size())) {
        // The other side learns of the end; a reader still blocked on it returns.
        shutdown(to_, SHUT_WR);
        shutdown(from_, SHUT_RD);
        if (!c.bytes.empty()) Drain();
        return;
      }
    }
  }
  // After a failed write: wait for the reader's end mark.
  void Drain() {
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return !queue_.empty(); });
      const bool end = queue_.front().bytes.empty();
      queue_.pop_front();
      if (end) return;
    }
  }

  const int from_, to_;
  const std::atomic<long>& halfRttUs_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Chunk> queue_;
  // Declared last, so that the queue, the mutex and the condition exist before the threads start
  // using them.
  std::thread reader_, writer_;
};

}  // namespace

struct DelayProxy::Link {
  Link(int client, int server, const std::atomic<long>& halfRttUs)
      : client(client),
        server(server),
        up(client, server, halfRttUs),
        down(server, client, halfRttUs) {}
  // shutdown wakes a thread blocked in recv or send. Closing here instead could give the
  // descriptor's number to another connection while a pipe still uses it.
  ~Link() {
    shutdown(client, SHUT_RDWR);
    shutdown(server, SHUT_RDWR);
  }
  int client, server;
  // Declared after the sockets: the pipes end (and join) before Close.
  Pipe up, down;
};

DelayProxy::DelayProxy(int targetPort) : targetPort_(targetPort) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // Port 0 lets the system choose a free one; getsockname below tells which.
  addr.sin_port = 0;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, 16) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("the delay proxy cannot listen");
  port_ = ntohs(addr.sin_port);
  const int probe = ConnectLoopback(targetPort_);
  if (probe < 0)
    throw std::runtime_error("no database server on 127.0.0.1:" + std::to_string(targetPort_));
  close(probe);
  // Started last: an exception leaving the constructor with the thread running would terminate the
  // program.
  acceptor_ = std::thread([this] { Accept(); });
}

DelayProxy::~DelayProxy() {
  stop_ = true;
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& link : links_) {
    Link* l = link.release();
    // Copied out first, since the Link is gone by the time its sockets are closed.
    const int client = l->client, server = l->server;
    delete l;  // shuts both sockets down and waits for its pipes
    close(client);
    close(server);
  }
}

void DelayProxy::Accept() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    NoDelay(client);
    const int server = ConnectLoopback(targetPort_);
    if (server < 0) {
      close(client);
      continue;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    links_.push_back(std::make_unique<Link>(client, server, halfRttUs_));
  }
}

}  // namespace zintra::bench
