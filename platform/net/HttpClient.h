#pragma once
// HTTP GET on a worker thread (libcurl). Results arrive as Pending values that the main thread polls;
// an optional completion callback runs on the main thread from pollMainThread().
// Only http and https; redirects are followed only within the scheme, host and port of the address
// asked for; TLS is always verified; every transfer is bounded in time and size.
#include "platform/base/Pending.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nook {

class Settings;

struct HttpResult {
  bool ok = false;          // a 2xx answer arrived in full
  long status = 0;          // HTTP status, 0 when no answer arrived
  std::string body;         // the answer's bytes (text or binary)
  std::string contentType;  // as the server sent it, may be empty
  std::string error;        // "" when ok, else what went wrong (names the address)
  std::string url;          // the address asked for

  const std::string& text() const { return body; }
  std::vector<std::uint8_t> bytes() const { return {body.begin(), body.end()}; }
};

struct HttpOptions {
  long connectTimeoutMs = 10000;     // "net.connectTimeout" (seconds)
  long totalTimeoutMs = 30000;       // "net.timeout" (seconds)
  long lowSpeedBytesPerSecond = 64;  // "net.lowSpeedLimit"
  long lowSpeedSeconds = 15;         // "net.lowSpeedTime": below the limit this long aborts
  std::size_t maxBytes = 16u << 20;  // "net.maxBytes"
  long maxRedirects = 5;             // "net.maxRedirects"

  static HttpOptions fromSettings(const Settings& settings);
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResult&)>;

  explicit HttpClient(HttpOptions options = {});
  ~HttpClient();  // shutdown()
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Any thread. An address that is not http(s) fails at once (the result is ready immediately).
  Pending<HttpResult> get(const std::string& url, Completion onDone = {});

  // Main thread: runs the completion callbacks of the transfers that have finished.
  void pollMainThread();

  // Aborts transfers in flight (they finish with an error) and stops the worker. Prompt: the worker
  // is woken at once and transfers are also stopped from their progress callback.
  void shutdown();

  const HttpOptions& options() const;
  std::size_t inFlight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// "" when `url` is an absolute http:// or https:// address with a host, else the reason it is not.
std::string checkHttpUrl(const std::string& url);

}  // namespace nook
