/*
 * Runs a small HTTP server on a loopback socket. An accept thread polls for connections and gives
 * each accepted one its own thread, which reads the request head, counts the hit, runs the handler
 * registered for the path and closes the socket. One mutex guards the routes, hit counts, open
 * sockets and thread list. Stopping sets an atomic flag, then wakes whatever may be blocked in
 * poll, a socket call or a timed wait, and joins the threads.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace nook::test {

bool LoopbackHttpServer::Connection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    if (server_->stopping_.load()) return false;
    // May take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer into an
    // error return instead of a SIGPIPE that would end the process.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool LoopbackHttpServer::Connection::respond(int status, std::string_view body, std::string_view contentType,
                                             std::string_view extraHeaders) {
  std::string head = "HTTP/1.1 " + std::to_string(status) +
                     " X\r\nContent-Type: " + std::string(contentType) +
                     "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
                     std::string(extraHeaders) + "\r\n";
  return send(head) && send(body);
}

bool LoopbackHttpServer::Connection::wait(std::chrono::milliseconds duration) {
  std::unique_lock lock(server_->mutex_);
  // True only if the full duration passed. The flag is set under this same mutex, so a stop cannot
  // slip in between the check and the sleep.
  return !server_->stopped_.wait_for(lock, duration, [this] { return server_->stopping_.load(); });
}

LoopbackHttpServer::LoopbackHttpServer(std::string address) : address_(std::move(address)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("loopback server: socket failed");
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  if (::inet_pton(AF_INET, address_.c_str(), &addr.sin_addr) != 1 || (ntohl(addr.sin_addr.s_addr) >> 24) != 127)
    throw std::runtime_error("loopback server: " + address_ + " is not a loopback address");
  addr.sin_port = 0;  // any free port
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
    throw std::runtime_error("loopback server: bind/listen failed");
  socklen_t size = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &size);
  port_ = ntohs(addr.sin_port);
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop();
  ::close(wakeFd_);
}

void LoopbackHttpServer::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_.exchange(true)) return;
    // Shutdown makes blocked recv and send calls return, while closing stays with the thread that
    // owns the socket.
    for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  uint64_t one = 1;
  (void)!::write(wakeFd_, &one, sizeof one);
  // The acceptor goes first, so threads_ can no longer grow while it is walked. The mutex is
  // already released, since handlers need it to finish.
  acceptor_.join();
  for (auto& t : threads_) t.join();
  ::close(listenFd_);  // later connections are refused
  listenFd_ = -1;
}

std::string LoopbackHttpServer::url(std::string_view path) const {
  return "http://" + address_ + ":" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::route(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(handler);
}

void LoopbackHttpServer::serve(const std::string& path, std::string body, std::string contentType) {
  route(path, [body = std::move(body), contentType = std::move(contentType)](Connection& c) {
    c.respond(200, body, contentType);
  });
}

int LoopbackHttpServer::hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

void LoopbackHttpServer::acceptLoop() {
  while (!stopping_.load()) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
    if (stopping_.load()) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    openFds_.push_back(fd);
    threads_.emplace_back([this, fd] { handle(fd); });
  }
}

void LoopbackHttpServer::handle(int fd) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  Connection c;
  c.fd_ = fd;
  c.server_ = this;
  // "GET /path?query HTTP/1.1"
  size_t a = request.find(' ');
  size_t b = a == std::string::npos ? a : request.find(' ', a + 1);
  // For "GET /a?x=1 HTTP/1.1", a is 3 and b is 10, giving "/a?x=1"; the route is then "/a".
  if (b != std::string::npos) c.path_ = request.substr(a + 1, b - a - 1);
  std::string route = c.path_.substr(0, c.path_.find('?'));
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    hits_[route]++;
    // Copied so that it runs without the lock, which wait() takes itself.
    if (auto it = routes_.find(route); it != routes_.end()) handler = it->second;
  }
  if (handler) {
    handler(c);
  } else if (!c.path_.empty()) {
    c.respond(404, "not found");
  }
  // Removal and close share one lock, so stop() cannot shut down a descriptor number already
  // reused elsewhere.
  std::lock_guard lock(mutex_);
  openFds_.remove(fd);
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

}  // namespace nook::test
