/*
 * Runs RemoteConfig against a web server on the loopback interface and checks which values it
 * hands out after good, bad, redirected and failed fetches. A test starts a fetch, then pump polls
 * the config until the pending result is ready, because new values take effect only in that poll.
 * A good answer also goes to a cache file in a scratch directory, and a second RemoteConfig on the
 * same directory plays the next program start. The server's route takes its body and status from
 * the fixture, so answerWith changes what the next fetch receives.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/DataDirectory.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScratchDirectory.h"

using namespace nook;
using nook::test::LoopbackHttpServer;
using nook::test::ScratchDirectory;
using namespace std::chrono_literals;

namespace {

const char* kGood =
    R"({"showAds": true, "updateCounter": 4, "menu_ads_sequence": 2, "admobBanner": "ca-app-pub-1/2",
                        "whole": 3.0})";

// A stuck transfer fails within two seconds. The 4096-byte cap still leaves room for the longest
// body here, kDeepAnswer with 6 + 200 + 200 + 1 = 407 bytes, so that one is refused for its
// nesting and not for its size.
HttpOptions shortOptions() {
  HttpOptions o;
  o.connectTimeoutMs = 1000;
  o.totalTimeoutMs = 2000;
  o.lowSpeedSeconds = 1;
  o.lowSpeedBytesPerSecond = 100;
  o.maxBytes = 4096;
  return o;
}

class Remote : public ::testing::Test {
 protected:
  void SetUp() override {
    server.route("/config.json", [this](LoopbackHttpServer::Connection& c) {
      // Shares the mutex with answerWith, so a response can't pair a new body with the old status.
      std::lock_guard lock(mutex);
      c.respond(status, answer, "application/json");
    });
    // The captured log is not tied to one test: a warning left by an earlier one could otherwise
    // satisfy warnedAbout.
    log::clearCaptured();
  }

  void answerWith(std::string body, int code = 200) {
    std::lock_guard lock(mutex);
    answer = std::move(body);
    status = code;
  }

  // Drives the main-thread side the way the frame loop does until the fetch has been handled.
  bool pump(RemoteConfig& config, const Pending<bool>& done) {
    // Well beyond the client's two-second total timeout, so a failing fetch has time to end by
    // itself before the loop gives up.
    auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!done.ready() && std::chrono::steady_clock::now() < giveUp) {
      config.pollMainThread();
      std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(done.ready());
    // False means a failed fetch or no result in time; only the second also fails the expectation
    // above.
    return done.ready() && done.value();
  }

  // Looks for part of a line's text and counts only the Warning level, so the same words logged at
  // another level don't match.
  bool warnedAbout(const std::string& text) {
    for (const auto& line : log::captured())
      if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) return true;
    return false;
  }

  // Members are built in this order, and files takes its root from scratch.path(), so scratch has
  // to come first.
  ScratchDirectory scratch;
  DataDirectory files{scratch.path()};
  LoopbackHttpServer server;
  HttpClient http{shortOptions()};
  std::mutex mutex;
  std::string answer = kGood;
  int status = 200;
};

}  // namespace

TEST_F(Remote, WithoutAnAddressNothingIsFetched) {
  Settings settings;  // "remoteConfig.url" is empty by default
  RemoteConfig config(files, http, settings);
  EXPECT_EQ(config.url(), "");
  Pending<bool> done = config.fetch();
  // Ready without a single poll: a caller waiting for the result is not left hanging when there is
  // nothing to fetch.
  ASSERT_TRUE(done.ready());
  EXPECT_FALSE(done.value());
  EXPECT_FALSE(config.fetching());
  EXPECT_EQ(http.inFlight(), 0u);
  EXPECT_FALSE(config.getBool("showAds", false));
  EXPECT_EQ(config.getInt("updateCounter", 0), 0);
}

TEST_F(Remote, ValuesArriveOnTheMainThreadAndSurviveARestart) {
  Settings settings;
  settings.set("remoteConfig.url", server.url("/config.json"));
  {
    RemoteConfig config(files, http, settings);
    Pending<bool> done = config.fetch();
    EXPECT_EQ(config.fetch().ready(), done.ready());  // a second call joins the running fetch
    EXPECT_FALSE(config.getBool("showAds", false));   // nothing before the main thread polls
    ASSERT_TRUE(pump(config, done));
    // One hit after two fetch calls shows that the second sent no request of its own.
    EXPECT_EQ(server.hits("/config.json"), 1);
    EXPECT_TRUE(config.getBool("showAds", false));
    EXPECT_EQ(config.getInt("updateCounter", 0), 4);
    EXPECT_EQ(config.getInt("menu_ads_sequence", 0), 2);
    // Sent as 3.0: a number without a fractional part reads as an integer, while 9.5 in the
    // Fraction case below is refused.
    EXPECT_EQ(config.getInt("whole", 0), 3);
    EXPECT_EQ(config.getString("admobBanner", ""), "ca-app-pub-1/2");
    // Absent keys and keys of another type read as the default.
    EXPECT_EQ(config.getInt("pause_ads_sequence", 7), 7);
    EXPECT_EQ(config.getInt("showAds", 9), 9);
    EXPECT_EQ(config.getString("updateCounter", "x"), "x");
    EXPECT_TRUE(files.exists(RemoteConfig::kDefaultCacheFile));
  }
  // Next start, before (or without) any fetch: the cached copy is in force.
  RemoteConfig restarted(files, http, "");
  // This object never fetches or polls, so its values can only come from the file the first one
  // wrote.
  EXPECT_TRUE(restarted.getBool("showAds", false));
  EXPECT_EQ(restarted.getInt("updateCounter", 0), 4);
  EXPECT_EQ(restarted.getString("admobBanner", ""), "ca-app-pub-1/2");
}

TEST_F(Remote, ANewGoodAnswerReplacesTheWholeSet) {
  RemoteConfig config(files, http, server.url("/config.json"));
  ASSERT_TRUE(pump(config, config.fetch()));
  answerWith(R"({"updateCounter": 5})");
  ASSERT_TRUE(pump(config, config.fetch()));
  EXPECT_EQ(config.getInt("updateCounter", 0), 5);
  // The second answer lacks this key, so the earlier 2 must be gone and the default comes back;
  // merging the sets would still give 2.
  EXPECT_EQ(config.getInt("menu_ads_sequence", -1), -1);
  EXPECT_FALSE(config.has("showAds"));
}

// A configuration server may move the file within its own host, never send the game to another.
TEST_F(Remote, ARedirectIsFollowedOnlyWithinTheConfiguredHostAndScheme) {
  // A second loopback address counts as another host yet is reachable, so zero hits below mean the
  // redirect was refused, not that the connection failed.
  LoopbackHttpServer elsewhere("127.0.0.2");
  elsewhere.serve("/config.json", R"({"showAds": true, "updateCounter": 99})", "application/json");
  const std::string away = "Location: " + elsewhere.url("/config.json") + "\r\n";
  server.route("/moved-away.json", [away](LoopbackHttpServer::Connection& c) { c.respond(302, "", "text/plain", away); });
  // A Location without a host resolves against the configured server and leads to the normal
  // route, which answers with updateCounter 4.
  server.route("/moved-here.json", [](LoopbackHttpServer::Connection& c) {
    c.respond(301, "", "text/plain", "Location: /config.json\r\n");
  });

  RemoteConfig config(files, http, server.url("/moved-away.json"));
  EXPECT_FALSE(pump(config, config.fetch()));
  EXPECT_EQ(elsewhere.hits("/config.json"), 0);
  EXPECT_FALSE(config.has("updateCounter"));
  EXPECT_TRUE(warnedAbout("redirected to another host or scheme (" + elsewhere.url("/config.json") + "), not followed"));

  RemoteConfig moved(files, http, server.url("/moved-here.json"));
  ASSERT_TRUE(pump(moved, moved.fetch()));
  EXPECT_EQ(moved.getInt("updateCounter", 0), 4);
}

struct BadAnswer {
  const char* name;
  const char* body;
  int status;
  const char* reason;  // expected in the warning
};
// GoogleTest picks this up to print the parameter; without it a failure would show the struct's
// raw bytes.
void PrintTo(const BadAnswer& c, std::ostream* os) { *os << c.name; }

// Remote is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RemoteBadAnswer : public Remote, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(RemoteBadAnswer, KeepsTheLastGoodValuesAndWarnsNamingTheAddress) {
  const std::string url = server.url("/config.json");
  RemoteConfig config(files, http, url);
  // Declares the type that the DeclaredTypeWrong case violates by sending "yes" for showAds.
  config.expect("showAds", RemoteConfig::Type::Bool);
  ASSERT_TRUE(pump(config, config.fetch()));
  std::string cached;
  ASSERT_TRUE(files.read(RemoteConfig::kDefaultCacheFile, cached));

  answerWith(GetParam().body, GetParam().status);
  // Drops whatever the good fetch logged, so the warnings found below belong to the bad answer.
  log::clearCaptured();
  EXPECT_FALSE(pump(config, config.fetch()));
  EXPECT_TRUE(warnedAbout(url)) << "no warning naming " << url;
  EXPECT_TRUE(warnedAbout(GetParam().reason)) << "no warning with " << GetParam().reason;
  EXPECT_TRUE(config.getBool("showAds", false));
  EXPECT_EQ(config.getInt("updateCounter", 0), 4);
  std::string after;
  ASSERT_TRUE(files.read(RemoteConfig::kDefaultCacheFile, after));
  EXPECT_EQ(after, cached);
  // A fresh object reads the cache again, which shows that the next start would also get 4.
  EXPECT_EQ(RemoteConfig(files, http, "").getInt("updateCounter", 0), 4);
}

// BadAnswer stores only a pointer to the body, so this string needs static storage to stay valid
// while the tests run.
const std::string kDeepAnswer = "{\"x\": " + std::string(200, '[') + std::string(200, ']') + "}";

// Several bodies carry a valid updateCounter of 9 beside the faulty part or status. Applying such
// an answer in part would turn the 4 into 9, so these cases prove that one bad value rejects the
// whole set.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteBadAnswer,
    ::testing::Values(BadAnswer{"NotJson", "<html>oops</html>", 200, "not valid JSON"},
                      BadAnswer{"Truncated", R"({"showAds": tr)", 200, "not valid JSON"},
                      BadAnswer{"NotAnObject", "[1, 2, 3]", 200, "not a JSON object"},
                      BadAnswer{"NestedValue", R"({"updateCounter": 9, "x": {"y": 1}})", 200,
                                "\"x\" is object"},
                      BadAnswer{"NullValue", R"({"updateCounter": 9, "x": null})", 200, "\"x\" is null"},
                      BadAnswer{"Fraction", R"({"updateCounter": 9.5})", 200, "not an integer"},
                      BadAnswer{"TooLarge", R"({"updateCounter": 99999999999})", 200, "32-bit"},
                      BadAnswer{"DeclaredTypeWrong", R"({"showAds": "yes", "updateCounter": 9})", 200,
                                "\"showAds\" should be a boolean but is a string"},
                      BadAnswer{"ServerError", R"({"updateCounter": 9})", 500, "HTTP status 500"},
                      BadAnswer{"NumberBeyondDouble", R"({"updateCounter": 1e400})", 200,
                                "number out of range at line 1, column 19 ('1e400')"},
                      BadAnswer{"DeeplyNested", kDeepAnswer.c_str(), 200,
                                "nested deeper than 128 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Remote, ADamagedCacheIsIgnoredWithAWarning) {
  // Written before the config is built, since the cache is loaded without any fetch.
  ASSERT_TRUE(files.write(RemoteConfig::kDefaultCacheFile, "{\"showAds\": tru"));
  RemoteConfig config(files, http, "");
  EXPECT_FALSE(config.getBool("showAds", false));
  EXPECT_TRUE(warnedAbout(files.pathOf(RemoteConfig::kDefaultCacheFile)));
}

TEST_F(Remote, AnUnreachableAddressKeepsTheCachedValues) {
  {
    RemoteConfig config(files, http, server.url("/config.json"));
    ASSERT_TRUE(pump(config, config.fetch()));
  }
  // Taken while the server still runs; the block above has already filled the cache that the last
  // check relies on.
  const std::string url = server.url("/config.json");
  server.stop();
  RemoteConfig config(files, http, url);
  EXPECT_FALSE(pump(config, config.fetch()));
  EXPECT_TRUE(warnedAbout("remote config: fetch from " + url + " failed"));
  EXPECT_EQ(config.getInt("updateCounter", 0), 4);
}
