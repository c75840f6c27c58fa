#pragma once
// What the game asks of the device: its own identity, opening a web address, quitting, the local time.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace nook {

class Settings;

enum class PlatformKind { Android, IPhone, Desktop };

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int dayOfWeek = 4;  // 0 = Sunday
  int dayOfYear = 1;  // 1..366
};

// The local calendar time of `when` (the machine's time zone).
LocalDateTime toLocalDateTime(std::chrono::system_clock::time_point when);

// Percent-encodes everything but the unreserved characters (letters, digits, "-._~").
std::string percentEncode(std::string_view value);
// `base` followed by "?k=v&k2=v2" (or "&..." when `base` already has a query), keys and values encoded.
std::string withQuery(std::string base, const std::vector<std::pair<std::string, std::string>>& query);

class AppServices {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  struct Config {
    std::string identifier = "org.nookville.game";  // "app.id"
    PlatformKind platform = PlatformKind::Android;  // "app.platform": "android", "ios" or "desktop"
    bool recordUrls = false;                        // "services.recordUrls"; headless runs always record
  };

  explicit AppServices(Config config);
  AppServices(const Settings& settings, bool headless);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  const std::string& identifier() const { return config_.identifier; }
  PlatformKind platform() const { return config_.platform; }
  static const char* platformName(PlatformKind kind);

  // Only absolute http(s) addresses are opened; anything else is refused with a warning. The address
  // goes to xdg-open as one argument (no shell), or into openedUrls() when recording. With a gate set
  // (the parental gate), it opens only once the gate lets it through; false when the gate refuses
  // to ask.
  bool openUrl(const std::string& url);
  using Gate = std::function<bool(const std::string& what, std::function<void()> pass)>;
  void setGate(Gate gate) { gate_ = std::move(gate); }
  bool recordingUrls() const { return config_.recordUrls; }
  const std::vector<std::string>& openedUrls() const { return opened_; }
  void clearOpenedUrls() { opened_.clear(); }

  // The frame loop reads the flag and ends the run.
  // Refused (with a log line) while `stayOpen` says so: the kiosk mode of the parents' corner.
  void quit();
  void setStayOpen(std::function<bool()> stayOpen) { stayOpen_ = std::move(stayOpen); }
  bool quitRequested() const { return quitRequested_; }

  LocalDateTime now() const;
  std::chrono::system_clock::time_point nowPoint() const;
  // Tests replace the wall clock.
  void setClock(Clock clock) { clock_ = std::move(clock); }

 private:
  void reapChildren();
  bool launch(const std::string& url);

  Config config_;
  std::vector<std::string> opened_;
  std::vector<pid_t> children_;
  bool quitRequested_ = false;
  std::function<bool()> stayOpen_;
  Clock clock_;
  Gate gate_;
};

}  // namespace nook
