#pragma once
// Remote key-value configuration: booleans, integers and strings, each read with a default.
// Fetched in the background as a JSON object from a configured address (none by default: then there
// is no traffic at all). The last good answer is cached in the data directory and used at the next
// start. A bad answer keeps the values in force and logs a warning naming the address.
#include "platform/base/Pending.h"
#include "platform/net/HttpClient.h"

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace nook {

class DataDirectory;
class Settings;

class RemoteConfig {
 public:
  enum class Type { Bool, Int, String };
  using Value = std::variant<bool, int, std::string>;

  static constexpr const char* kDefaultCacheFile = "remote-config.json";

  // Loads the cached copy (if any) from `cacheFile` in `files`. Nothing is fetched until fetch().
  RemoteConfig(const DataDirectory& files, HttpClient& http, std::string url,
               std::string cacheFile = kDefaultCacheFile);
  // Reads "remoteConfig.url" (default "") and "remoteConfig.cacheFile".
  RemoteConfig(const DataDirectory& files, HttpClient& http, const Settings& settings);

  // A key declared here must have this type in an answer, or the whole answer is refused.
  void expect(const std::string& key, Type type);

  // Starts a background fetch (none when the address is empty, or while one is running). The returned
  // value becomes true on the main thread, in pollMainThread(), once new values are in force; false
  // when the fetch failed, was refused or was not made.
  Pending<bool> fetch();
  // Main thread, each frame: puts an arrived answer in force.
  void pollMainThread();

  bool getBool(const std::string& key, bool fallback) const;
  int getInt(const std::string& key, int fallback) const;
  std::string getString(const std::string& key, const std::string& fallback) const;
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  // Puts a local answer in force, as if the server had sent it (the ad demo's stand-in for a server;
  // `source` names it in the warning). "" on success, else the reason; the values in force stay.
  std::string applyLocal(const std::string& text, const std::string& source);

  // Every value in force, and a saved set put back (the tour's demo steps switch values for a while).
  const std::map<std::string, Value>& values() const { return values_; }
  void restore(std::map<std::string, Value> values) { values_ = std::move(values); }

  const std::string& url() const { return url_; }
  bool fetching() const { return inFlight_.has_value(); }
  // Parses a JSON object of bools, integers and strings; "" on success, else the reason.
  std::string parse(const std::string& text, std::map<std::string, Value>& out) const;

 private:
  void loadCache();

  const DataDirectory& files_;
  HttpClient& http_;
  std::string url_;
  std::string cacheFile_;
  std::map<std::string, Value> values_;
  std::map<std::string, Type> expected_;
  std::optional<Pending<HttpResult>> inFlight_;
  std::optional<Pending<bool>> done_;
};

}  // namespace nook
