#pragma once
// A small HTTP/1.1 server for tests, bound to 127.0.0.1 (or another loopback address, such as
// 127.0.0.2 for a second host) on a free port. Each route is a handler that
// writes the raw answer itself, so tests can stall, trickle, oversize or redirect at will.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace nook::test {

class LoopbackHttpServer {
 public:
  class Connection {
   public:
    // False once the peer has gone or the server is stopping.
    bool send(std::string_view bytes);
    // A complete answer with Content-Length.
    bool respond(int status, std::string_view body, std::string_view contentType = "text/plain",
                 std::string_view extraHeaders = "");
    // Sleeps, returning early (false) when the server stops.
    bool wait(std::chrono::milliseconds duration);
    const std::string& path() const { return path_; }

   private:
    friend class LoopbackHttpServer;
    int fd_ = -1;
    std::string path_;
    LoopbackHttpServer* server_ = nullptr;
  };
  using Handler = std::function<void(Connection&)>;

  explicit LoopbackHttpServer(std::string address = "127.0.0.1");
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  std::string url(std::string_view path) const;

  void route(const std::string& path, Handler handler);
  // A fixed 200 answer.
  void serve(const std::string& path, std::string body, std::string contentType = "text/plain");
  int hits(const std::string& path) const;
  void stop();

 private:
  void acceptLoop();
  void handle(int fd);

  std::string address_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  std::map<std::string, Handler> routes_;
  std::map<std::string, int> hits_;
  std::list<int> openFds_;
  std::list<std::thread> threads_;
  std::thread acceptor_;
};

}  // namespace nook::test
