/*
 * Runs AppServices, the URL query helpers and Random on fixed inputs and compares exact results
 * wherever the input decides them. An AppServices is built from a Settings value and a headless
 * flag, which between them settle its identity and whether opened URLs are recorded. The captured
 * log and the TZ variable belong to the whole process, so tests clear the log before the step
 * whose warnings they read, and the date test puts TZ back. The random tests build their own
 * generators from fixed seeds, so a run can be repeated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <set>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/services/AppServices.h"
#include "platform/services/Random.h"

using namespace nook;

TEST(AppServices, IdentityComesFromSettings) {
  Settings s;
  s.set("app.id", "org.nookville.town");
  s.set("app.platform", "ios");
  AppServices app(s, true);
  EXPECT_EQ(app.identifier(), "org.nookville.town");
  EXPECT_EQ(app.platform(), PlatformKind::IPhone);
  EXPECT_STREQ(AppServices::platformName(app.platform()), "ios");

  AppServices defaults(Settings(), true);
  EXPECT_EQ(defaults.identifier(), AppServices::Config{}.identifier);
  EXPECT_EQ(defaults.platform(), PlatformKind::Android);

  // Emptied first, so the last captured line can only come from building the object with the
  // unknown platform name.
  log::clearCaptured();
  Settings odd;
  odd.set("app.platform", "toaster");
  EXPECT_EQ(AppServices(odd, true).platform(), PlatformKind::Android);
  EXPECT_EQ(log::captured().back().level, LogLevel::Warning);
}

TEST(AppServices, OpensOnlyWebAddressesAndRecordsThemInTests) {
  AppServices app(Settings(), /*headless=*/true);
  ASSERT_TRUE(app.recordingUrls());
  EXPECT_TRUE(app.openUrl("https://play.example.test/store/apps/details?id=org.nookville.game"));
  EXPECT_TRUE(app.openUrl("http://127.0.0.1:8080/privacy"));
  // Cleared after the two accepted addresses, so the count below covers the refused ones alone.
  log::clearCaptured();
  for (const char* url :
       {"javascript:alert(1)", "file:///etc/passwd", "intent://scan#Intent;end", "mailto:a@b.test", "",
        "https://", "http://a b.test/", "--help", "ftp://127.0.0.1/x", "market://details?id=x"}) {
    EXPECT_FALSE(app.openUrl(url)) << url;
  }
  // Still the two accepted addresses in call order: a refused one leaves no trace in the record.
  EXPECT_EQ(app.openedUrls(),
            (std::vector<std::string>{"https://play.example.test/store/apps/details?id=org.nookville.game",
                                      "http://127.0.0.1:8080/privacy"}));
  size_t refusals = 0;
  for (const auto& line : log::captured())
    refusals += line.level == LogLevel::Warning && line.text.rfind("open URL: refused", 0) == 0;
  // One warning for each of the ten addresses in the loop, the empty one included.
  EXPECT_EQ(refusals, 10u);
}

TEST(AppServices, RecordingCanBeSwitchedOnBySetting) {
  Settings s;
  EXPECT_FALSE(AppServices(s, false).recordingUrls());
  s.set("services.recordUrls", true);
  // The headless flag is false here, so the setting alone turns recording on.
  AppServices app(s, false);
  ASSERT_TRUE(app.recordingUrls());
  EXPECT_TRUE(app.openUrl("https://example.test/"));
  EXPECT_EQ(app.openedUrls().size(), 1u);
}

TEST(AppServices, QuitIsARequestTheFrameLoopReads) {
  AppServices app(Settings(), true);
  EXPECT_FALSE(app.quitRequested());
  app.quit();
  EXPECT_TRUE(app.quitRequested());
}

TEST(AppServices, QueryValuesArePercentEncoded) {
  EXPECT_EQ(percentEncode("org.nookville-game_1~"), "org.nookville-game_1~");
  EXPECT_EQ(percentEncode("a b&c=d/e?f#g"), "a%20b%26c%3Dd%2Fe%3Ff%23g");
  // The é is two bytes in UTF-8, C3 and A9, and each byte is encoded by itself in upper-case hex.
  EXPECT_EQ(percentEncode("caf\xc3\xa9"), "caf%C3%A9");
  EXPECT_EQ(withQuery("https://h.test/store/apps/details", {{"id", "org.nookville.game"}}),
            "https://h.test/store/apps/details?id=org.nookville.game");
  // The address already has a "?", so the pairs are joined on with "&". The "&" inside the value
  // becomes %26 and cannot be read as a separator.
  EXPECT_EQ(withQuery("https://h.test/p?x=1", {{"id", "a&b"}, {"hl", "en"}}),
            "https://h.test/p?x=1&id=a%26b&hl=en");
}

TEST(AppServices, LocalDateAndTimeFollowTheTimeZone) {
  const char* old = std::getenv("TZ");
  // Copied because setenv below may invalidate the pointer from getenv; after that, "old" only
  // tells whether TZ was set at all.
  std::string saved = old ? old : "";
  // 2024-02-29 13:45:30.250 UTC, a Thursday, day 60 of the year.
  auto when = std::chrono::system_clock::from_time_t(1709214330) + std::chrono::milliseconds(250);
  AppServices app(Settings(), true);
  app.setClock([when] { return when; });

  ::setenv("TZ", "UTC0", 1);
  ::tzset();
  LocalDateTime t = app.now();
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 2);
  EXPECT_EQ(t.day, 29);
  EXPECT_EQ(t.hour, 13);
  EXPECT_EQ(t.minute, 45);
  EXPECT_EQ(t.second, 30);
  EXPECT_EQ(t.millisecond, 250);
  // Days of the week count from Sunday as 0, so Thursday is 4. Days of the year count from 1: 31
  // in January plus 29 makes 60.
  EXPECT_EQ(t.dayOfWeek, 4);
  EXPECT_EQ(t.dayOfYear, 60);

  ::setenv("TZ", "NKV-11", 1);  // eleven hours east: already the next day
  ::tzset();
  // POSIX offsets count westwards, so -11 lies east of UTC: 13:45 plus 11 hours is 00:45 on the
  // next day, which is 1 March because 2024 is a leap year.
  t = app.now();
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.dayOfWeek, 5);

  // An unset TZ must be unset again, as an empty value is not the same thing. The checks above are
  // EXPECTs, so a failed one still gets here; an ASSERT would return early and leave the zone
  // changed for later tests.
  if (old)
    ::setenv("TZ", saved.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

TEST(RandomNumbers, TheSameSeedGivesTheSameSequence) {
  Random a(1234);
  Random b(1234);
  Random c(1235);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differences += x != c.Range(0, 1000);
  }
  // Two unrelated draws from 0 to 999 agree about once in a thousand, so far more than half of the
  // 100 should differ.
  EXPECT_GT(differences, 50);
  a.seed(7);
  b.seed(7);
  EXPECT_EQ(a.value(), b.value());
  EXPECT_EQ(a.seedValue(), 7u);

  Settings s;
  s.set("random.seed", 99);
  Random fromSettings = Random::fromSettings(s);
  Random direct(99);
  // The range is about a billion wide, so equal draws from different seeds would be very unlikely.
  EXPECT_EQ(fromSettings.Range(0, 1 << 30), direct.Range(0, 1 << 30));
}

TEST(RandomNumbers, IntegerRangeExcludesTheMaximum) {
  Random r(5);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int x = r.Range(0, 3);
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 3);
    seen.insert(x);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(r.Range(5, 5), 5);
  std::set<int> reversed;
  for (int i = 0; i < 2000; ++i) reversed.insert(r.Range(3, 0));
  // With the bounds reversed the first argument is still included and the second still excluded:
  // Range(3, 0) gives 3, 2 or 1.
  EXPECT_EQ(reversed, (std::set<int>{1, 2, 3}));
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 2^32 - 1, which does not fit in an int, so the range arithmetic
    // needs a wider or unsigned type.
    int x = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(x, INT_MAX);
  }
}

TEST(RandomNumbers, FloatRangeIncludesBothEnds) {
  Random r(11);
  float lowest = 1, highest = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    float x = r.Range(-31.0f, 14.0f);
    ASSERT_GE(x, -31.0f);
    ASSERT_LE(x, 14.0f);
  }
  // For an even spread, the chance that 20000 draws all miss the lowest thousandth is about e^-20,
  // and the same holds for the top.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  float reversed = r.Range(1.0f, -1.0f);
  EXPECT_GE(reversed, -1.0f);
  EXPECT_LE(reversed, 1.0f);
}
