/*
 * Sends one ICMP echo per call from a thread of its own and resolves a Pending with the outcome.
 * ping() starts the worker, which goes through run(): open a socket, build and send the packet,
 * then wait in awaitReply() until isReply() accepts an answer. The workers share the options, the
 * stop flag and an eventfd that wakes their polls. The mutex guards the worker list and orders
 * ping() against shutdown(), so no worker is added once the list has been taken for joining.
 */
#include "platform/net/Pinger.h"

#include <algorithm>

#include "platform/base/Settings.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <list>
#include <mutex>
#include <random>
#include <thread>

namespace nook {
namespace {

using Clock = std::chrono::steady_clock;

// Bytes after the ICMP header: the 8-byte token comes first, the rest stays zero.
constexpr size_t kPayload = 16;

// Internet checksum: adds the data as big-endian 16-bit words, folds the carries back in and
// inverts. The bytes 08 00 00 01 add up to 0x0801 and give 0xf7fe. An odd last byte counts as the
// high half of a word.
uint16_t checksum(const uint8_t* data, size_t size) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < size; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  if (size & 1) sum += static_cast<uint32_t>(data[size - 1] << 8);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return htons(static_cast<uint16_t>(~sum));
}

// Closes the descriptor when it goes out of scope, so every return path of run() releases it.
struct Socket {
  int fd = -1;
  bool raw = false;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

struct Pinger::Impl {
  PingOptions options;
  // Written once by shutdown() and not read by the workers, so it stays readable and wakes all of
  // them, not just the first.
  int stopFd = -1;
  std::atomic<bool> stopping{false};
  std::atomic<uint16_t> sequence{0};
  // Kept in host byte order; converted when the packet is built and when a reply is compared.
  uint16_t rawId = 0;
  std::mutex mutex;
  struct Worker {
    std::thread thread;
    // Shared by the list entry and its thread; the thread sets it as its last step.
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::list<Worker> workers;

  // Call with the mutex held. It joins only threads that have set their flag, so it hardly waits,
  // and it keeps finished threads from piling up between pings.
  void reap() {
    for (auto it = workers.begin(); it != workers.end();) {
      if (it->done->load()) {
        it->thread.join();
        it = workers.erase(it);
      } else {
        ++it;
      }
    }
  }

  bool openSocket(Socket& s, std::string& error) {
    std::string datagramError = "disabled";
    if (options.allowDatagram) {
      // Non-blocking, so that a receive after a poll wake-up with nothing left to read returns
      // EAGAIN instead of hanging past the deadline.
      s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
      if (s.fd >= 0) return true;
      datagramError = std::strerror(errno);
    }
    std::string rawError = "disabled";
    if (options.allowRaw) {
      s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
      if (s.fd >= 0) {
        s.raw = true;
        return true;
      }
      rawError = std::strerror(errno);
    }
    error = "ICMP sockets are not permitted (datagram socket: " + datagramError +
            "; raw socket: " + rawError +
            "); allow the group in net.ipv4.ping_group_range or grant CAP_NET_RAW";
    return false;
  }

  PingResult run(const std::string& address, uint16_t seq, uint64_t token) {
    PingResult r;
    r.address = address;
    auto fail = [&](const std::string& why) {
      r.error = "ping " + address + ": " + why;
      return r;
    };
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // Accepts dotted addresses only, so a host name fails here without a lookup and before a
    // socket is opened.
    if (::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return fail("not an IPv4 address");
    Socket s;
    std::string error;
    if (!openSocket(s, error)) return fail(error);

    uint8_t packet[sizeof(icmphdr) + kPayload] = {};
    buildEcho(packet, seq, token);
    // Taken before the send, so both the round trip and the deadline count from here.
    const Clock::time_point start = Clock::now();
    ssize_t sent;
    do {
      sent = ::sendto(s.fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) return fail(std::string("cannot send: ") + std::strerror(errno));
    Clock::time_point arrived;
    error = awaitReply(s, target, seq, token, start, arrived);
    if (!error.empty()) return fail(error);
    r.ok = true;
    r.rttMs = std::chrono::duration<double, std::milli>(arrived - start).count();
    // Rounds to the nearest whole: 12.5 becomes 13, and 0.3 becomes 0, which is still a valid
    // time.
    r.time = static_cast<int>(r.rttMs + 0.5);
    return r;
  }

  void buildEcho(uint8_t (&packet)[sizeof(icmphdr) + kPayload], uint16_t seq, uint64_t token) const {
    auto* header = reinterpret_cast<icmphdr*>(packet);
    header->type = ICMP_ECHO;
    header->code = 0;
    // The kernel replaces the id of a datagram socket with its own and filters replies by it.
    header->un.echo.id = htons(rawId);
    header->un.echo.sequence = htons(seq);
    // Copied in host byte order; the echo returns the bytes unchanged, so the same copy in
    // isReply() restores the value.
    std::memcpy(packet + sizeof(icmphdr), &token, sizeof token);
    header->checksum = 0;
    // Comes last because it covers the whole packet, with its own field at zero during the sum.
    header->checksum = checksum(packet, sizeof packet);
  }

  // Waits for the reply until the deadline or shutdown; empty when it came (at `arrived`), else why not.
  std::string awaitReply(const Socket& s, const sockaddr_in& target, uint16_t seq, uint64_t token,
                         Clock::time_point start, Clock::time_point& arrived) {
    // Fixed once, so unrelated packets that wake the loop cannot extend the wait.
    const Clock::time_point deadline = start + std::chrono::milliseconds(options.timeoutMs);
    uint8_t buffer[2048];
    for (;;) {
      // Cut to whole milliseconds, so a remainder under 1 ms already counts as expired.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return "no reply within " + std::to_string(options.timeoutMs) + " ms";
      pollfd fds[2] = {{s.fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
      int n = ::poll(fds, 2, static_cast<int>(left));
      if (n < 0 && errno != EINTR) return std::string("poll failed: ") + std::strerror(errno);
      // Tested before the socket, so a shutdown wins over a reply that is already waiting.
      if (stopping.load()) return "cancelled, shutting down";
      // A timeout or an interrupted poll goes back to the top, where the remaining time decides.
      if (n <= 0 || !(fds[0].revents & POLLIN)) continue;
      sockaddr_in from{};
      socklen_t fromSize = sizeof from;
      ssize_t got = ::recvfrom(s.fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
      if (got < 0 && errno != EAGAIN && errno != EINTR)
        return std::string("cannot receive: ") + std::strerror(errno);
      // Taken before the packet is checked, to leave the check out of the round trip; a rejected
      // packet's time is overwritten by the next.
      arrived = Clock::now();
      if (got > 0 && isReply(buffer, static_cast<size_t>(got), s.raw, from, target, seq, token)) return {};
    }
  }

  // A raw socket sees the IP header and every echo reply of the host; a datagram socket only its own.
  bool isReply(const uint8_t* buffer, size_t got, bool raw, const sockaddr_in& from,
               const sockaddr_in& target, uint16_t seq, uint64_t token) const {
    size_t offset = 0;
    if (raw) {
      if (got < sizeof(iphdr) || from.sin_addr.s_addr != target.sin_addr.s_addr) return false;
      // The low four bits hold the IP header length in 32-bit words: 0x45 gives 5 * 4 = 20 bytes.
      offset = static_cast<size_t>(buffer[0] & 0x0f) * 4;
    }
    // Must precede the reads below, which rely on a full ICMP header and token being present.
    if (got < offset + sizeof(icmphdr) + sizeof token) return false;
    const auto* reply = reinterpret_cast<const icmphdr*>(buffer + offset);
    if (reply->type != ICMP_ECHOREPLY || ntohs(reply->un.echo.sequence) != seq) return false;
    if (raw && ntohs(reply->un.echo.id) != rawId) return false;
    uint64_t echoed = 0;
    std::memcpy(&echoed, buffer + offset + sizeof(icmphdr), sizeof echoed);
    // The sequence number wraps after 65536 pings; the random token still tells such replies
    // apart.
    return echoed == token;
  }
};

Pinger::Pinger(PingOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
  // If this fails the descriptor is negative, and ping() then refuses every request, since its
  // workers could not be woken.
  impl_->stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  std::random_device device;
  impl_->rawId = static_cast<uint16_t>(device());
  impl_->sequence.store(static_cast<uint16_t>(device()));
}

Pinger::~Pinger() {
  shutdown();
  // Closed only after shutdown(), because workers poll this descriptor until they are joined.
  if (impl_->stopFd >= 0) ::close(impl_->stopFd);
}

void Pinger::shutdown() {
  std::list<Impl::Worker> workers;
  {
    std::lock_guard lock(impl_->mutex);
    // Only the first call does the work. The flag is set before the eventfd is written, so a woken
    // worker finds it set.
    if (impl_->stopping.exchange(true)) return;
    uint64_t one = 1;
    if (impl_->stopFd >= 0) (void)!::write(impl_->stopFd, &one, sizeof one);
    workers.swap(impl_->workers);
  }
  // Joined outside the lock, so a ping() made meanwhile can fail at once instead of waiting for
  // the workers.
  for (auto& w : workers) w.thread.join();
}

Pending<PingResult> Pinger::ping(const std::string& address) {
  Pending<PingResult> pending;
  std::lock_guard lock(impl_->mutex);
  impl_->reap();
  if (impl_->stopping.load() || impl_->stopFd < 0) {
    PingResult r;
    r.address = address;
    r.error = "ping " + address + ": cancelled, shutting down";
    pending.resolve(r);
    return pending;
  }
  if (impl_->options.simulatedMs >= 0) {
    pending.resolve(impl_->options.simulatedAnswer(address));
    return pending;
  }
  uint16_t seq = impl_->sequence.fetch_add(1);
  uint64_t token = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  auto done = std::make_shared<std::atomic<bool>>(false);
  // A plain pointer is enough: the destructor joins the workers before Impl is destroyed.
  Impl* impl = impl_.get();
  impl_->workers.push_back({std::thread([impl, address, seq, token, pending, done] {
                              pending.resolve(impl->run(address, seq, token));
                              done->store(true);
                            }),
                            done});
  return pending;
}

const PingOptions& Pinger::options() const { return impl_->options; }

}  // namespace nook
