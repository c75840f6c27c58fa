// HTTP GET in the browser: the page's fetch, with the desktop client's limits. The answer is read as a
// stream so the size cap and the low-speed limit hold while it arrives; results reach the game on
// the main thread, as the desktop worker's do.
#include "platform/net/HttpClient.h"

#include <emscripten.h>

#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace nook {

namespace {

// The client's transfers and finished callbacks (outside the class, so the page's answer can reach it).
struct FetchBook {
  struct Request {
    std::string url;
    Pending<HttpResult> pending;
    HttpClient::Completion onDone;
  };
  HttpOptions options;
  std::unordered_map<int, Request> active;
  std::vector<std::pair<HttpClient::Completion, HttpResult>> completions;
  bool stopped = false;

  // Resolves the pending at once but only queues the callback, which waits for pollMainThread. The
  // result is moved into the queue last, after the pending has been given it.
  void deliver(Request request, HttpResult result) {
    request.pending.resolve(result);
    if (request.onDone) completions.emplace_back(std::move(request.onDone), std::move(result));
  }
};

// Transfers by id, so that an answer arriving after its client went away finds nothing.
std::unordered_map<int, FetchBook*>& owners() {
  static std::unordered_map<int, FetchBook*> map;
  return map;
}
// One counter serves every client, because owners() is a single map keyed by these ids; a counter
// per client would let two clients claim the same entry.
int nextId = 1;

}  // namespace

struct HttpClient::Impl : FetchBook {};

}  // namespace nook

extern "C" {
void nook_fetch_start(int id, const char* url, int connectMs, int totalMs, int lowBytes, int lowSeconds,
                      double maxBytes, int follow);
void nook_fetch_abort(int id);
int nook_url_problem(const char* url);
}

// The page's answer to nook_fetch_start. The id leads through owners() to the client and then to
// its active request, and both entries are removed before delivery, so a second answer for the
// same id finds nothing. The body buffer belongs to this function and is freed on every path, also
// when nobody waits for it any more.
extern "C" EMSCRIPTEN_KEEPALIVE void nook_http_done(int id, int status, uint8_t* body, int size,
                                                    const char* type, const char* error) {
  using namespace nook;
  auto owner = owners().find(id);
  if (owner != owners().end()) {
    FetchBook* impl = owner->second;
    owners().erase(owner);
    auto it = impl->active.find(id);
    if (it != impl->active.end()) {
      FetchBook::Request request = std::move(it->second);
      impl->active.erase(it);
      HttpResult r;
      r.url = request.url;
      r.status = status;
      r.contentType = type;
      // A transfer error takes precedence over the status, and error must point to a string even
      // when it is empty. Status 204 counts as success; 404 yields "HTTP status 404" with ok false
      // and the body left empty.
      if (*error) {
        r.error = "GET " + request.url + ": " + error;
      } else if (status < 200 || status > 299) {
        r.error = "GET " + request.url + ": HTTP status " + std::to_string(status);
      } else {
        r.body.assign(reinterpret_cast<const char*>(body), static_cast<size_t>(size));
      }
      r.ok = r.error.empty();
      impl->deliver(std::move(request), std::move(r));
    }
  }
  std::free(body);
}

namespace nook {

std::string checkHttpUrl(const std::string& url) {
  if (url.empty()) return "the address is empty";
  // Must come before the c_str() call below, which would show the page only the part in front of
  // the NUL.
  if (url.find('\0') != std::string::npos) return "the address contains a NUL character";
  // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as negative signed values they would
  // count as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "the address contains a space or control character";
  switch (nook_url_problem(url.c_str())) {
    case 0:
      return "";
    case 1:
      return "the address is not a valid absolute URL";
    case 2:
      return "only http and https addresses are allowed";
    default:
      return "the address has no host";
  }
}

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>()) { impl_->options = options; }

HttpClient::~HttpClient() { shutdown(); }

// Ends every transfer with a "cancelled" result. The flag goes up first, so the destructor's
// repeated call does nothing and get() refuses new work. Callbacks are only queued here: they run
// if pollMainThread is called before the client is destroyed.
void HttpClient::shutdown() {
  if (impl_->stopped) return;
  impl_->stopped = true;
  auto active = std::move(impl_->active);
  impl_->active.clear();
  for (auto& [id, request] : active) {
    // Forgotten before the abort, so an answer the abort may raise finds no owner and the request
    // is not delivered twice.
    owners().erase(id);
    nook_fetch_abort(id);
    HttpResult r;
    r.url = request.url;
    r.error = "GET " + request.url + ": cancelled, the client is shutting down";
    impl_->deliver(std::move(request), std::move(r));
  }
}

Pending<HttpResult> HttpClient::get(const std::string& url, Completion onDone) {
  FetchBook::Request request{url, {}, std::move(onDone)};
  // Copied out before the request is moved away on either path below.
  Pending<HttpResult> pending = request.pending;
  std::string problem = checkHttpUrl(url);
  if (problem.empty() && impl_->stopped) problem = "cancelled, the client is shutting down";
  // A refused address takes the same route as a finished transfer: the pending is already resolved
  // on return, while the callback still waits for the next poll and never runs inside get().
  if (!problem.empty()) {
    HttpResult r;
    r.url = url;
    r.error = "GET " + url + ": " + problem;
    impl_->deliver(std::move(request), std::move(r));
    return pending;
  }
  const HttpOptions& o = impl_->options;
  int id = nextId++;
  // Registered in both maps before the start, so that even an immediate answer finds its request.
  impl_->active.emplace(id, std::move(request));
  owners()[id] = static_cast<FetchBook*>(impl_.get());
  nook_fetch_start(id, url.c_str(), static_cast<int>(o.connectTimeoutMs), static_cast<int>(o.totalTimeoutMs),
                   static_cast<int>(o.lowSpeedBytesPerSecond), static_cast<int>(o.lowSpeedSeconds),
                   static_cast<double>(o.maxBytes), o.maxRedirects > 0 ? 1 : 0);
  return pending;
}

void HttpClient::pollMainThread() {
  // Taken out before the walk, since a callback may call get() and a refused address appends to
  // completions at once; that new entry waits for the next poll.
  auto ready = std::move(impl_->completions);
  impl_->completions.clear();
  for (auto& [callback, result] : ready) callback(result);
}

const HttpOptions& HttpClient::options() const { return impl_->options; }
std::size_t HttpClient::inFlight() const { return impl_->active.size(); }

}  // namespace nook
