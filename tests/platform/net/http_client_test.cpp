/*
 * Runs the HTTP client against a server on the loopback interface and checks how transfers end:
 * with a body, an error text or a cancellation. The fixture sets up the server's routes before
 * each test; a test then makes its own client, starts requests with get() and waits on the
 * returned Pending through await(). The limits in shortOptions() and the sizes and delays of the
 * routes depend on each other, so changing one side can change which error a test sees. Completion
 * callbacks are separate from the result and run only in pollMainThread(). The last test needs no
 * server and checks how settings become options.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/base/Settings.h"
#include "platform/net/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace nook;
using nook::test::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

// Waits for a result the way the engine does, by polling; the bound only keeps a broken client from
// hanging the suite.
HttpResult await(const Pending<HttpResult>& pending) {
  // Far above the 2.5 s total limit in shortOptions(), so a client that keeps its own limits is
  // done long before this.
  auto giveUp = std::chrono::steady_clock::now() + 20s;
  while (!pending.ready() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(2ms);
  if (!pending.ready()) {
    // ADD_FAILURE rather than ASSERT: the fatal macros return without a value and so can't be used
    // in a function that returns a result. The caller goes on with a default HttpResult.
    ADD_FAILURE() << "no result";
    return {};
  }
  return pending.value();
}

// Limits small enough for the failing routes to hit them quickly. /trickle sends about 10 bytes a
// second against the 1000 required, the /big routes send 4096 bytes against 1024, and /loop never
// stops redirecting, so it runs into the limit of 3.
HttpOptions shortOptions() {
  HttpOptions o;
  o.connectTimeoutMs = 1000;
  o.totalTimeoutMs = 2500;
  o.lowSpeedBytesPerSecond = 1000;
  o.lowSpeedSeconds = 1;
  o.maxBytes = 1024;
  o.maxRedirects = 3;
  return o;
}

// Finds a port that refuses connections: binding with port 0 lets the kernel pick a free one,
// getsockname() reads back which, and the socket is closed without ever listening.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t size = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
  ::close(fd);
  return ntohs(addr.sin_port);
}

class Http : public ::testing::Test {
 protected:
  void SetUp() override {
    server.serve("/hello", "Hello, Nookville", "text/plain; charset=utf-8");
    // Every byte value once, starting with 0, so a body cut at a NUL or altered as text would not
    // compare equal.
    for (int i = 0; i < 256; ++i) image.push_back(static_cast<char>(i));
    server.serve("/image.png", image, "image/png");
    // Sends nothing at all, and waits longer than await() does, so a client without a working time
    // limit shows up as "no result".
    server.route("/stall", [](LoopbackHttpServer::Connection& c) { c.wait(60s); });
    server.route("/trickle", [](LoopbackHttpServer::Connection& c) {
      // Announces 500 bytes, which at one byte per 100 ms would take 50 s. The transfer keeps
      // moving, so only a limit on speed or total time can end it.
      if (!c.send("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n")) return;
      while (c.send("x") && c.wait(100ms)) {}
    });
    server.route("/big", [](LoopbackHttpServer::Connection& c) { c.respond(200, std::string(4096, 'b')); });
    // No Content-Length here: the body ends when the connection closes, so the size limit has to
    // be applied to the bytes as they arrive.
    server.route("/big-unannounced", [](LoopbackHttpServer::Connection& c) {
      if (c.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) c.send(std::string(4096, 'b'));
    });
    server.route("/loop", [](LoopbackHttpServer::Connection& c) {
      c.respond(302, "", "text/plain", "Location: /loop\r\n");
    });
    server.route("/to-file", [](LoopbackHttpServer::Connection& c) {
      c.respond(302, "", "text/plain", "Location: file:///etc/hostname\r\n");
    });
    server.route("/once", [](LoopbackHttpServer::Connection& c) {
      c.respond(301, "", "text/plain", "Location: /hello\r\n");
    });
    server.route("/missing", [](LoopbackHttpServer::Connection& c) { c.respond(404, "nothing here"); });
  }

  LoopbackHttpServer server;
  std::string image;
};

}  // namespace

TEST_F(Http, DownloadsTextAndBytes) {
  HttpClient client(shortOptions());
  HttpResult text = await(client.get(server.url("/hello")));
  EXPECT_TRUE(text.ok) << text.error;
  EXPECT_EQ(text.status, 200);
  EXPECT_EQ(text.text(), "Hello, Nookville");
  EXPECT_EQ(text.contentType, "text/plain; charset=utf-8");
  EXPECT_EQ(text.error, "");

  HttpResult bytes = await(client.get(server.url("/image.png")));
  ASSERT_TRUE(bytes.ok) << bytes.error;
  // Built from the same chars; the conversion to uint8_t turns negative ones into 128 to 255, so
  // the comparison holds whether char is signed or not.
  std::vector<std::uint8_t> expected(image.begin(), image.end());
  EXPECT_EQ(bytes.bytes(), expected);

  HttpResult redirected = await(client.get(server.url("/once")));
  EXPECT_TRUE(redirected.ok) << redirected.error;
  EXPECT_EQ(redirected.text(), "Hello, Nookville");
}

TEST_F(Http, SeveralTransfersRunAtOnce) {
  HttpClient client(shortOptions());
  std::vector<Pending<HttpResult>> pending;
  pending.push_back(client.get(server.url("/stall")));  // must not hold up the others
  // The query makes each address different while still reaching the /hello route.
  for (int i = 0; i < 6; ++i) pending.push_back(client.get(server.url("/hello?n=" + std::to_string(i))));
  for (size_t i = 1; i < pending.size(); ++i) EXPECT_EQ(await(pending[i]).text(), "Hello, Nookville");
  // Waited for last: the stalled transfer has to fail by its own limits, after the six others were
  // answered.
  EXPECT_FALSE(await(pending[0]).ok);
}

struct FailureCase {
  const char* name;
  const char* path;       // on the loopback server
  const char* errorPart;  // expected in the error text
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class HttpFailure : public Http, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailure, EndsWithAnErrorNamingTheAddress) {
  HttpClient client(shortOptions());
  const std::string url = server.url(GetParam().path);
  HttpResult r = await(client.get(url));
  EXPECT_FALSE(r.ok);
  // The body must be empty even where data did arrive, as with the single bytes of /trickle or the
  // "nothing here" sent with the 404.
  EXPECT_EQ(r.body, "");
  // The address asked for must be in the text, also after redirects: for /to-file the error names
  // both the loopback address and "file".
  EXPECT_NE(r.error.find(url), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpFailure,
                         ::testing::Values(FailureCase{"Stall", "/stall", "too slow"},
                                           FailureCase{"Trickle", "/trickle", "too slow"},
                                           FailureCase{"Oversize", "/big", "larger than 1024 bytes"},
                                           FailureCase{"OversizeWithoutLength", "/big-unannounced",
                                                       "larger than 1024 bytes"},
                                           FailureCase{"RedirectLoop", "/loop", "redirects"},
                                           FailureCase{"RedirectToFile", "/to-file", "file"},
                                           FailureCase{"NotFound", "/missing", "HTTP status 404"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Http, RedirectsAreBounded) {
  HttpClient client(shortOptions());
  EXPECT_FALSE(await(client.get(server.url("/loop"))).ok);
  EXPECT_EQ(server.hits("/loop"), 4);  // the first request and three redirects
}

// A redirect stays with the scheme, host and port of the address asked for: 127.0.0.2 is another
// host (loopback too), and so are another port, https and another name for this machine.
TEST_F(Http, RedirectsAreFollowedOnlyWithinTheHostAndSchemeAskedFor) {
  LoopbackHttpServer other("127.0.0.2");
  other.serve("/descriptor.json", "{}", "application/json");
  LoopbackHttpServer otherPort;
  otherPort.serve("/descriptor.json", "{}", "application/json");
  const std::string here = ":" + std::to_string(server.port());
  struct Case {
    const char* path;
    std::string to;
    bool followed;
  };
  const Case cases[] = {
      {"/to-other-host", other.url("/descriptor.json"), false},
      {"/to-other-port", otherPort.url("/descriptor.json"), false},
      {"/to-https", "https://127.0.0.1" + here + "/hello", false},
      {"/to-another-name", "http://localhost" + here + "/hello", false},
      {"/to-here-in-full", "http://127.0.0.1" + here + "/hello", true},
      {"/to-here-by-path", "/hello", true},
  };
  for (const Case& c : cases) {
    const std::string location = "Location: " + c.to + "\r\n";
    // The handler runs later, when the request comes in, so it captures its own copy of the header
    // line; location itself ends with this loop pass.
    server.route(c.path, [location](LoopbackHttpServer::Connection& conn) { conn.respond(302, "", "text/plain", location); });
  }
  HttpClient client(shortOptions());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResult r = await(client.get(server.url(c.path)));
    EXPECT_EQ(r.ok, c.followed) << r.error;
    if (c.followed) {
      EXPECT_EQ(r.text(), "Hello, Nookville");
    } else {
      EXPECT_EQ(r.body, "");
      EXPECT_EQ(r.error, "GET " + server.url(c.path) + ": redirected to another host or scheme (" + c.to +
                             "), not followed");
    }
  }
  // No hits on the targets shows that they were never contacted, not merely that their answers
  // were dropped.
  EXPECT_EQ(other.hits("/descriptor.json"), 0);
  EXPECT_EQ(otherPort.hits("/descriptor.json"), 0);
  // One hit for each of the two cases that are followed; the https and localhost cases also point
  // at /hello and must not add to it.
  EXPECT_EQ(server.hits("/hello"), 2);
}

TEST_F(Http, RefusesAddressesThatAreNotHttpAtOnce) {
  HttpClient client(shortOptions());
  for (const std::string url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
                                "127.0.0.1/x", "", "http://", "http://127.0.0.1/a b"}) {
    // No await() here: a refused address must have its result by the time get() returns, and must
    // not count as in flight.
    Pending<HttpResult> p = client.get(url);
    ASSERT_TRUE(p.ready()) << url;
    EXPECT_FALSE(p.value().ok);
    EXPECT_NE(p.value().error, "") << url;
  }
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(Http, ConnectionRefusedIsAnError) {
  HttpClient client(shortOptions());
  HttpResult r = await(client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/"));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("127.0.0.1"), std::string::npos) << r.error;
}

TEST_F(Http, CompletionCallbacksRunOnThePollingThread) {
  HttpClient client(shortOptions());
  std::vector<std::string> seen;
  std::thread::id ranOn;
  Pending<HttpResult> a = client.get(server.url("/hello"), [&](const HttpResult& r) {
    seen.push_back(r.text());
    ranOn = std::this_thread::get_id();
  });
  // This one is refused inside get(), yet its callback has to wait for pollMainThread() like that
  // of a real transfer.
  Pending<HttpResult> b =
      client.get("ftp://127.0.0.1/", [&](const HttpResult& r) { seen.push_back(r.error); });
  await(a);
  EXPECT_TRUE(seen.empty());  // nothing runs behind the main thread's back
  client.pollMainThread();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  client.pollMainThread();
  EXPECT_EQ(seen.size(), 2u);  // each callback once
}

TEST_F(Http, ShutdownWithATransferInFlightReturnsAndCancelsIt) {
  HttpOptions patient = shortOptions();
  // With the limits of shortOptions() the stalled transfer could fail by itself after about a
  // second. They are relaxed so that it is still running when shutdown() comes.
  patient.totalTimeoutMs = 60000;
  patient.lowSpeedSeconds = 0;
  HttpClient client(patient);
  bool called = false;
  Pending<HttpResult> p = client.get(server.url("/stall"), [&](const HttpResult&) { called = true; });
  while (server.hits("/stall") == 0) std::this_thread::sleep_for(2ms);
  // The loop above has seen the request reach the server, so the transfer is really under way and
  // not just queued.
  EXPECT_EQ(client.inFlight(), 1u);
  client.shutdown();
  ASSERT_TRUE(p.ready());
  EXPECT_FALSE(p.value().ok);
  EXPECT_NE(p.value().error.find("cancelled"), std::string::npos) << p.value().error;
  EXPECT_EQ(client.inFlight(), 0u);
  // The callback of a cancelled transfer is still owed after shutdown(), and is delivered by the
  // next poll.
  client.pollMainThread();
  EXPECT_TRUE(called);
  // After shutdown() a new request fails at once instead of waiting for a transfer that nobody
  // would run.
  Pending<HttpResult> late = client.get(server.url("/hello"));
  ASSERT_TRUE(late.ready());
  EXPECT_FALSE(late.value().ok);
}

TEST(HttpOptionsTest, ReadFromSettings) {
  Settings s;
  // Times are set in seconds and kept in milliseconds, except lowSpeedTime, which stays in
  // seconds: 1.5 becomes 1500, but 3 stays 3.
  s.set("net.connectTimeout", 1.5);
  s.set("net.timeout", 4);
  s.set("net.lowSpeedLimit", 10);
  s.set("net.lowSpeedTime", 3);
  s.set("net.maxBytes", 2048);
  s.set("net.maxRedirects", 2);
  HttpOptions o = HttpOptions::fromSettings(s);
  EXPECT_EQ(o.connectTimeoutMs, 1500);
  EXPECT_EQ(o.totalTimeoutMs, 4000);
  EXPECT_EQ(o.lowSpeedBytesPerSecond, 10);
  EXPECT_EQ(o.lowSpeedSeconds, 3);
  EXPECT_EQ(o.maxBytes, 2048u);
  EXPECT_EQ(o.maxRedirects, 2);
  s.set("net.timeout", 0);  // never unbounded
  EXPECT_EQ(HttpOptions::fromSettings(s).totalTimeoutMs, HttpOptions{}.totalTimeoutMs);
}
