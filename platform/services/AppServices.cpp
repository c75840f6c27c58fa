/*
 * Answers the local time, builds encoded query strings, and decides whether a web address may open
 * or a quit may go ahead. An address passes the http check first, then the gate if one is set, and
 * only then launch(). A quit just sets a flag for others to read, unless the stay-open callback
 * says no. Settings are turned into the configuration once, at construction.
 */
#include "platform/services/AppServices.h"

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/net/HttpClient.h"

#include <ctime>

namespace nook {

LocalDateTime toLocalDateTime(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  std::time_t seconds = system_clock::to_time_t(when);
  auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
  // Before 1970 the remainder is negative: 250 ms before the epoch gives -250, which becomes 750,
  // and the step back below makes the second -1, so the two still add up to -0.25 s.
  if (ms < 0) ms += 1000;
  // to_time_t may round; step back when it went past `when`.
  if (system_clock::from_time_t(seconds) > when) --seconds;
  std::tm tm{};
  localtime_r(&seconds, &tm);
  LocalDateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>(ms);
  t.dayOfWeek = tm.tm_wday;
  t.dayOfYear = tm.tm_yday + 1;
  return t;
}

std::string percentEncode(std::string_view value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Unsigned, so bytes above 127 index the table properly: "é" in UTF-8 is C3 A9 and becomes
  // "%C3%A9".
  for (unsigned char c : value) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0f];
    }
  }
  return out;
}

std::string withQuery(std::string base, const std::vector<std::pair<std::string, std::string>>& query) {
  // A base of "a?x=1" with q = "b c" gives "a?x=1&q=b%20c"; an empty query leaves the base as it
  // is.
  bool first = base.find('?') == std::string::npos;
  for (const auto& [key, value] : query) {
    base += first ? '?' : '&';
    first = false;
    base += percentEncode(key);
    base += '=';
    base += percentEncode(value);
  }
  return base;
}

namespace {
AppServices::Config configFrom(const Settings& s, bool headless) {
  AppServices::Config c;
  c.identifier = s.getString("app.id", c.identifier);
  std::string platform = s.getString("app.platform", "android");
  if (platform == "android" || platform == "Android") {
    c.platform = PlatformKind::Android;
  } else if (platform == "ios" || platform == "iOS") {
    c.platform = PlatformKind::IPhone;
  } else if (platform == "desktop") {
    c.platform = PlatformKind::Desktop;
  } else {
    // An unknown name only warns; the default from Config, Android, stays.
    log::warn("settings: \"app.platform\" is \"" + platform +
              "\"; expected \"android\", \"ios\" or \"desktop\"");
  }
  c.recordUrls = headless || s.getBool("services.recordUrls", false);
  return c;
}
}  // namespace

AppServices::AppServices(Config config) : config_(std::move(config)) {}
AppServices::AppServices(const Settings& settings, bool headless) : config_(configFrom(settings, headless)) {}

// Does not wait: a child still running is left to itself.
AppServices::~AppServices() { reapChildren(); }

void AppServices::quit() {
  if (stayOpen_ && stayOpen_()) {
    log::info("kiosk mode: the game stays open");
    return;
  }
  quitRequested_ = true;
}

const char* AppServices::platformName(PlatformKind kind) {
  switch (kind) {
    case PlatformKind::Android:
      return "android";
    case PlatformKind::IPhone:
      return "ios";
    case PlatformKind::Desktop:
      return "desktop";
  }
  return "?";
}

// With a gate, the result tells only whether it took the question; what launch() returns later is
// dropped. The callback holds this, so the object must outlive a pending question.
bool AppServices::openUrl(const std::string& url) {
  reapChildren();
  if (std::string why = checkHttpUrl(url); !why.empty()) {
    log::warn("open URL: refused \"" + url + "\": " + why);
    return false;
  }
  // Nothing leaves the game before a grown-up has answered; the address opens once they have.
  if (gate_) return gate_(url, [this, url] { launch(url); });
  return launch(url);
}

std::chrono::system_clock::time_point AppServices::nowPoint() const {
  return clock_ ? clock_() : std::chrono::system_clock::now();
}

LocalDateTime AppServices::now() const { return toLocalDateTime(nowPoint()); }

}  // namespace nook
