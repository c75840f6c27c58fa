/*
 * Fetches http and https addresses with libcurl on one worker thread. get() checks the address and
 * queues a Transfer; the worker's run() hands it to the multi handle, done() follows a redirect or
 * ends it, and deliver() resolves its Pending and stores its callback. Callbacks run only when
 * pollMainThread() is called. The mutex guards the queue, the completions and the `stopped` flag,
 * while `active` belongs to the worker alone. shutdown() cancels what is left and joins the
 * worker, which must happen before the multi handle is freed.
 */
#include "platform/net/HttpClient.h"

#include "platform/base/Settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace nook {
namespace {

// libcurl's global setup is process-wide, so it runs once however many clients are created, even
// from several threads.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "scheme://host:port" of an address, the port filled in when implied; "" when it cannot be read.
std::string originOf(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return "";
  std::string origin;
  // They start as null because the chain of calls below may stop early, and all three are freed
  // either way.
  char *scheme = nullptr, *host = nullptr, *port = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    // With the implied port filled in and the case folded, an https address without a port equals
    // the same one written with ":443".
    origin = std::string(scheme) + "://" + host + ":" + port;
    for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  curl_free(scheme);
  curl_free(host);
  curl_free(port);
  curl_url_cleanup(u);
  return origin;
}

}  // namespace

std::string checkHttpUrl(const std::string& url) {
  if (url.empty()) return "the address is empty";
  // The loop below would also catch a NUL; testing it first gives the clearer message. Passed on,
  // it would cut the address short at c_str().
  if (url.find('\0') != std::string::npos) return "the address contains a NUL character";
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "the address contains a space or control character";
  CURLU* u = curl_url();
  if (!u) return "out of memory";
  std::string problem;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    problem = "the address is not a valid absolute URL";
  } else {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme ||
        (std::strcmp(scheme, "http") != 0 && std::strcmp(scheme, "https") != 0)) {
      problem = std::string("only http and https addresses are allowed (scheme \"") + (scheme ? scheme : "") +
                "\")";
    } else if (curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host) {
      problem = "the address has no host";
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return problem;
}

// One request from get() to its result. libcurl keeps raw pointers to this object and its
// errorBuffer, so it must stay at one place in memory; that is why it is passed around in a
// unique_ptr. The easy handle must be out of the multi handle before the destructor frees it.
struct Transfer {
  CURL* easy = nullptr;
  std::string url;
  std::string hop;  // the address being fetched after redirects
  long redirects = 0;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  HttpResult result;
  std::size_t cap = 0;
  bool tooBig = false;
  const std::atomic<bool>* stopping = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  Pending<HttpResult> pending;
  HttpClient::Completion onDone;

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
};

struct HttpClient::Impl {
  HttpOptions options;
  CURLM* multi = nullptr;
  std::thread worker;
  // `stopping` asks the worker to end. `stopped`, set under the mutex when the worker empties the
  // queue for the last time, tells get() that nobody will pick up a new transfer.
  std::atomic<bool> stopping{false};
  std::atomic<std::size_t> inFlight{0};

  mutable std::mutex mutex;  // guards queued, completions, stopped
  std::deque<std::unique_ptr<Transfer>> queued;
  std::vector<std::pair<HttpClient::Completion, HttpResult>> completions;
  bool stopped = false;

  // Worker thread only.
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;

  static size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Counted here as well: a server may send more than its Content-Length promised, or none at all.
    if (t->result.body.size() + n > t->cap) {
      // Returning less than n makes libcurl end the transfer with a general write error; the flag
      // lets finish() name the real cause. With a cap of 1000 and 900 bytes held, a piece of 101
      // is refused whole.
      t->tooBig = true;
      return 0;
    }
    t->result.body.append(data, n);
    return n;
  }

  // A non-zero return aborts the transfer, so a shutdown also ends one in the middle of a
  // download. libcurl calls this only while CURLOPT_NOPROGRESS is 0.
  static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->stopping->load() ? 1 : 0;
  }

  void configure(Transfer& t) {
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its timeouts, which would not suit a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed by hand, see redirect()
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    if (options.lowSpeedBytesPerSecond > 0 && options.lowSpeedSeconds > 0) {
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSecond);
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options.lowSpeedSeconds);
    }
    // Ends a transfer early when the server announces too large a size; onWrite() covers the sizes
    // that are not announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Nookville/" NOOK_VERSION);
    // Removing a transfer whose name lookup is still running would otherwise wait for the resolver.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
  }

  void deliver(std::unique_ptr<Transfer> t) {
    // The Pending is resolved right here, on the calling thread, while the callback waits for
    // pollMainThread(). Takes the mutex, so it must not be called with the mutex held.
    t->pending.resolve(t->result);
    if (t->onDone) {
      std::lock_guard lock(mutex);
      completions.emplace_back(std::move(t->onDone), t->result);
    }
  }

  // None leaves the answer to finish(), where a 3xx status counts as an error. Followed means the
  // handle is set up for the next address and must be added to the multi handle again.
  enum class Hop { None, Followed, Refused };

  // Redirects are followed only within the scheme, host and port of the address asked for: a
  // server is not to send the game to another host. Refused ones leave the reason in the result.
  Hop redirect(Transfer& t) {
    long status = 0;
    char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 300 || status > 399 || options.maxRedirects <= 0 ||
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
      return Hop::None;
    const std::string target = location;
    std::string why;
    if (t.redirects >= options.maxRedirects)
      why = "stopped after " + std::to_string(options.maxRedirects) + " redirects";
    else if (std::string bad = checkHttpUrl(target); !bad.empty())
      why = "redirected to " + target + ": " + bad;
    else if (originOf(target).empty() || originOf(target) != originOf(t.url))
      why = "redirected to another host or scheme (" + target + "), not followed";
    if (!why.empty()) {
      // finish() keeps an error that is already set, so this reason reaches the caller instead of
      // the bare status.
      t.result.error = "GET " + t.url + ": " + why;
      return Hop::Refused;
    }
    ++t.redirects;
    t.hop = target;
    // Drops the redirect's own page; otherwise it would precede the real answer and count towards
    // the size cap.
    t.result.body.clear();
    curl_easy_setopt(t.easy, CURLOPT_URL, t.hop.c_str());
    // The time limit is for the whole chain.
    auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t.started);
    // With a limit of 30000 ms and 12000 spent, the next hop gets 18000. The floor of 1 matters
    // because libcurl takes 0 as no limit.
    curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, std::max(1L, options.totalTimeoutMs - static_cast<long>(spent.count())));
    return Hop::Followed;
  }

  void finish(std::unique_ptr<Transfer> t, CURLcode code) {
    HttpResult& r = t->result;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (char* type = nullptr; curl_easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
      r.contentType = type;
    // The order goes from the specific to the general: an error already set wins, then size and
    // shutdown, which libcurl reports only as codes, then other transfer errors, and last a status
    // outside 200 to 299.
    if (!r.error.empty()) {
      // a redirect refused
    } else if (t->tooBig || code == CURLE_FILESIZE_EXCEEDED) {
      r.error =
          "GET " + t->url + ": the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK && stopping.load()) {
      r.error = "GET " + t->url + ": cancelled, the client is shutting down";
    } else if (code != CURLE_OK) {
      std::string why = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
      r.error = "GET " + t->url + ": " + why;
    } else if (r.status < 200 || r.status > 299) {
      r.error = "GET " + t->url + ": HTTP status " + std::to_string(r.status);
    }
    r.ok = r.error.empty();
    // A failed result carries no body, so a 404 page or half a download cannot be taken for the
    // answer.
    if (!r.ok) r.body.clear();
    deliver(std::move(t));
  }

  void cancel(std::unique_ptr<Transfer> t) {
    t->result.ok = false;
    t->result.body.clear();
    t->result.error = "GET " + t->url + ": cancelled, the client is shutting down";
    deliver(std::move(t));
  }

  // Worker: a transfer's answer is in; it ends, or goes on to where it was redirected.
  void done(CURL* easy, CURLcode code) {
    // The handle leaves the multi handle first: it must be out before it can be added again for a
    // redirect or freed with its Transfer.
    curl_multi_remove_handle(multi, easy);
    auto it = active.find(easy);
    if (it == active.end()) return;
    if (code == CURLE_OK && redirect(*it->second) == Hop::Followed) {
      if (curl_multi_add_handle(multi, easy) == CURLM_OK) return;
      // The transfer then goes on to finish(), which keeps this message even though `code` is
      // CURLE_OK.
      it->second->result.error = "GET " + it->second->url + ": cannot follow the redirect";
    }
    std::unique_ptr<Transfer> t = std::move(it->second);
    active.erase(it);
    finish(std::move(t), code);
    // Counted down after delivery, so inFlight() reaches 0 only once the results have been handed
    // over.
    inFlight.fetch_sub(1);
  }

  void run() {
    while (!stopping.load()) {
      {
        std::lock_guard lock(mutex);
        while (!queued.empty()) {
          std::unique_ptr<Transfer> t = std::move(queued.front());
          queued.pop_front();
          if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            t->result.error = "GET " + t->url + ": cannot start the transfer";
            // Does by hand what deliver() does, because the mutex is already held here and locking
            // it again would deadlock.
            t->pending.resolve(t->result);
            if (t->onDone) completions.emplace_back(std::move(t->onDone), t->result);
            inFlight.fetch_sub(1);
            continue;
          }
          CURL* key = t->easy;
          active.emplace(key, std::move(t));
        }
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      // The handle and result code are passed by value, since removing the handle in done() makes
      // `msg` invalid.
      while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) done(msg->easy_handle, msg->data.result);
      if (stopping.load()) break;
      // Sleeps until there is network activity, a timer is due or a second has passed.
      // curl_multi_wakeup() from get() or shutdown() cuts this short, even when it comes just
      // before the call.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, t] : active) {
      curl_multi_remove_handle(multi, easy);
      cancel(std::move(t));
      inFlight.fetch_sub(1);
    }
    active.clear();
    std::deque<std::unique_ptr<Transfer>> rest;
    {
      std::lock_guard lock(mutex);
      stopped = true;
      // Moved out under the lock and cancelled after it is released, since cancel() takes the
      // mutex through deliver(). A get() that came in before this point is cancelled here; a later
      // one sees `stopped`.
      rest.swap(queued);
    }
    for (auto& t : rest) {
      cancel(std::move(t));
      inFlight.fetch_sub(1);
    }
  }
};

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>()) {
  initCurlOnce();
  impl_->options = options;
  impl_->multi = curl_multi_init();
  curl_multi_setopt(impl_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 8L);
  // Started last, because run() uses the options and the multi handle at once.
  impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

HttpClient::~HttpClient() {
  shutdown();
  curl_multi_cleanup(impl_->multi);
}

void HttpClient::shutdown() {
  // A second call finds the worker already joined and returns, so the destructor may follow an
  // explicit shutdown().
  if (!impl_->worker.joinable()) return;
  impl_->stopping.store(true);
  curl_multi_wakeup(impl_->multi);
  impl_->worker.join();
}

// The caller gets a Pending in every case. A bad address or a stopped client resolves it before
// returning, but the callback still waits for pollMainThread(), so it never runs inside get().
Pending<HttpResult> HttpClient::get(const std::string& url, Completion onDone) {
  auto t = std::make_unique<Transfer>();
  t->url = url;
  t->result.url = url;
  t->cap = impl_->options.maxBytes;
  t->stopping = &impl_->stopping;
  t->onDone = std::move(onDone);
  // Copied out now, because the Transfer is handed to the worker below and may be gone before this
  // function returns.
  Pending<HttpResult> pending = t->pending;
  std::string problem = checkHttpUrl(url);
  if (problem.empty()) {
    t->easy = curl_easy_init();
    if (!t->easy) problem = "cannot create a transfer";
  }
  // Held from the test of `stopped` to the push, so the worker cannot finish in between and leave
  // the transfer in a queue nobody reads.
  std::lock_guard lock(impl_->mutex);
  if (problem.empty() && impl_->stopped) problem = "cancelled, the client is shutting down";
  if (!problem.empty()) {
    t->result.error = "GET " + url + ": " + problem;
    t->pending.resolve(t->result);
    if (t->onDone) impl_->completions.emplace_back(std::move(t->onDone), t->result);
    return pending;
  }
  impl_->configure(*t);
  // Counted before the lock is released, so the worker cannot count it down first.
  impl_->inFlight.fetch_add(1);
  impl_->queued.push_back(std::move(t));
  curl_multi_wakeup(impl_->multi);
  return pending;
}

void HttpClient::pollMainThread() {
  std::vector<std::pair<Completion, HttpResult>> ready;
  {
    std::lock_guard lock(impl_->mutex);
    ready.swap(impl_->completions);
  }
  // Runs without the lock, so a callback may itself call get(). Completions added meanwhile wait
  // for the next poll.
  for (auto& [callback, result] : ready) callback(result);
}

const HttpOptions& HttpClient::options() const { return impl_->options; }
// Counts queued and running transfers; requests that get() turned down were never included.
std::size_t HttpClient::inFlight() const { return impl_->inFlight.load(); }

}  // namespace nook
