/*
 * Holds settings as one flat JSON object whose keys are dotted names such as "net.timeout". Files,
 * command-line assignments and the set calls all end in put, which checks a value against the
 * table of declared settings and stores or refuses it. The getters take a fallback and convert
 * leniently, since undeclared keys are stored unchecked and may hold any kind. Errors about a
 * whole source come back as text, with an empty string for success, while a single refused value
 * is only logged.
 */
#include "platform/base/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <utility>

#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"

namespace nook {
namespace {

using Json = nlohmann::json;

enum class Kind { Bool, Int, Number, String };

struct Declared {
  // Full dotted name, compared exactly. Both bounds are inclusive.
  const char* key;
  Kind kind;
  double min = 0, max = 0;  // Int and Number
};

constexpr double kMaxWhole = 1073741824.0;  // 1 GiB, for byte counts

// Every setting read by the engine and the game. Readers of settings with a few allowed words check
// those themselves.
const Declared kDeclared[] = {
    {"app.id", Kind::String},
    {"app.platform", Kind::String},
    {"app.startScene", Kind::String},
    {"app.kiosk", Kind::Bool},
    {"audio.musicVolume", Kind::Number, 0, 1},
    {"audio.effectsVolume", Kind::Number, 0, 1},
    {"audio.mute", Kind::Bool},
    {"window.fullscreen", Kind::Bool},
    {"input.biggerHitAreas", Kind::Bool},
    {"rooms.keepAsLeft", Kind::Bool},
    {"links.storeHost", Kind::String},
    {"links.gifAdsDropboxLink", Kind::String},
    {"links.nativeAdsLink", Kind::String},
    {"links.loadingScreenLink", Kind::String},
    {"net.forceReachable", Kind::String},
    {"net.pingTarget", Kind::String},
    {"net.pingTimeoutMs", Kind::Int, 1, 60000},
    {"net.pingDatagram", Kind::Bool},
    {"net.pingRaw", Kind::Bool},
    {"net.connectTimeout", Kind::Number, 0, 3600},
    {"net.timeout", Kind::Number, 0, 3600},
    {"net.lowSpeedLimit", Kind::Int, 0, kMaxWhole},
    {"net.lowSpeedTime", Kind::Int, 0, 3600},
    {"net.maxBytes", Kind::Int, 1, kMaxWhole},
    {"net.maxRedirects", Kind::Int, 0, 50},
    {"random.seed", Kind::Int, 0, 2147483647},
    {"remoteConfig.url", Kind::String},
    {"remoteConfig.cacheFile", Kind::String},
    {"render.textureCacheMB", Kind::Int, 16, 4096},
    {"render.backgroundCacheMB", Kind::Int, 16, 4096},
    {"render.driver", Kind::String},
    {"services.recordUrls", Kind::Bool},
    {"services.recordShares", Kind::Bool},
    {"parentalGate.enabled", Kind::Bool},
    {"share.folder", Kind::String},
    {"store.file", Kind::String},
    {"net.pingSimulatedMs", Kind::Int, -1, 60000},
    {"remoteConfig.localFile", Kind::String},
    {"ads.sim.autoCloseSeconds", Kind::Number, -1, 3600},
    {"ads.sim.rewardedSeconds", Kind::Number, 0, 600},
    {"ads.sim.fill", Kind::String},
    {"ads.sim.loadDelay", Kind::Number, 0, 600},
    {"ads.sim.rewardedResult", Kind::String},
    {"ads.sim.admob.fill", Kind::String},
    {"ads.sim.admob.loadDelay", Kind::Number, 0, 600},
    {"ads.sim.admob.rewardedResult", Kind::String},
    {"ads.sim.applovin.fill", Kind::String},
    {"ads.sim.applovin.loadDelay", Kind::Number, 0, 600},
    {"ads.sim.applovin.rewardedResult", Kind::String},
    {"ads.sim.chartboost.fill", Kind::String},
    {"ads.sim.chartboost.loadDelay", Kind::Number, 0, 600},
    {"ads.sim.chartboost.rewardedResult", Kind::String},
    {"ads.sim.video.fill", Kind::String},
    {"ads.sim.video.loadDelay", Kind::Number, 0, 600},
    {"ads.sim.video.rewardedResult", Kind::String},
};

// Null means the key is not in the table; such a key is accepted with any value.
const Declared* declared(const std::string& key) {
  for (auto& d : kDeclared)
    if (key == d.key) return &d;
  return nullptr;
}

std::string number(double v) {
  char buf[32];
  // Fifteen digits keep large limits readable: 1073741824 prints in full, where the default
  // precision would give 1.07374e+09.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

std::string shown(const Json& v) {
  // Bytes that aren't valid UTF-8 are replaced, since dump would otherwise throw while a warning
  // is being built.
  std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// Returns why a value is refused, worded to follow the setting's name, or an empty string when it
// is accepted.
std::string refusalOf(const Declared& d, const Json& v) {
  switch (d.kind) {
    case Kind::Bool: {
      // As getBool reads them: true/false, 0/1, and the words.
      static const Json words = {"true", "false", "1", "0", "yes", "no"};
      if (v.is_boolean() || (v.is_number_integer() && (v == 0 || v == 1))) return "";
      if (v.is_string() && std::find(words.begin(), words.end(), v) != words.end()) return "";
      return "must be true or false";
    }
    case Kind::Int: {
      long long n = 0;
      // Whole numbers written as floats pass too, so 5.0 is accepted for an int setting and 5.5 is
      // not.
      if (jsonToInt(v, static_cast<long long>(d.min), static_cast<long long>(d.max), n)) return "";
      return "must be a whole number from " + number(d.min) + " to " + number(d.max);
    }
    case Kind::Number:
      if (v.is_number() && v.get<double>() >= d.min && v.get<double>() <= d.max) return "";
      return "must be a number from " + number(d.min) + " to " + number(d.max);
    case Kind::String:
      return v.is_string() ? "" : "must be a string";
  }
  return "";
}

std::string stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool pathExists(const std::string& p) {
  struct stat st {};
  // lstat doesn't follow links, so a symbolic link whose target is gone still counts as existing.
  return ::lstat(p.c_str(), &st) == 0;
}

}  // namespace

Settings::Settings() : values_(std::make_unique<Json>(Json::object())) {}
Settings::~Settings() = default;
// Copies the document itself, so the two Settings objects can change independently.
Settings::Settings(const Settings& o) : values_(std::make_unique<Json>(*o.values_)) {}
Settings& Settings::operator=(const Settings& o) {
  if (this != &o) *values_ = *o.values_;
  return *this;
}

std::string Settings::refusal(const std::string& key, const Json& value) {
  const Declared* d = declared(key);
  return d ? refusalOf(*d, value) : "";
}

void Settings::put(const std::string& key, const Json& value, const std::string& source) {
  // A refused value leaves the stored settings untouched.
  if (std::string why = refusal(key, value); !why.empty()) {
    log::warn(source + ": setting \"" + key + "\" " + why + ", got " + shown(value) + "; using the default");
    return;
  }
  (*values_)[key] = value;
}

std::string Settings::mergeJson(const Json& object, const std::string& source) {
  if (!object.is_object()) return "settings must be a JSON object";
  // Walked with a list of its own, so no nesting can exhaust the stack.
  struct Node {
    const Json* json;
    std::string prefix;
    int depth;
  };
  // Pointers into the caller's object avoid copying subtrees; the object must not change during
  // the walk. The outermost level has depth 1.
  std::vector<Node> todo{{&object, "", 1}};
  // Gathered first and stored only after the walk, so an object refused for its depth changes no
  // setting.
  std::vector<std::pair<std::string, const Json*>> values;
  while (!todo.empty()) {
    // Moved out rather than referenced, because the push_back below can reallocate the list.
    Node n = std::move(todo.back());
    todo.pop_back();
    if (n.depth > kMaxJsonDepth) return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    for (auto it = n.json->begin(); it != n.json->end(); ++it) {
      // {"net": {"timeout": 5}} becomes "net.timeout" = 5, the same key as writing {"net.timeout":
      // 5}. If both forms appear, the nested one is stored later and wins.
      std::string key = n.prefix.empty() ? it.key() : n.prefix + "." + it.key();
      // Only objects are opened up: a list is stored whole as one value, and an empty object adds
      // nothing.
      if (it->is_object())
        todo.push_back({&*it, std::move(key), n.depth + 1});
      else
        values.emplace_back(std::move(key), &*it);
    }
  }
  // Only a whole usable object is taken.
  for (auto& [key, value] : values) put(key, *value, source);
  return "";
}

std::string Settings::mergeFile(const std::string& path, bool optional) {
  std::string text, why;
  if (!readRegularFile(path, text, why)) {
    // optional excuses only a path that isn't there; a file that exists but can't be read is still
    // an error.
    if (optional && !pathExists(path)) return "";
    return path + ": " + why;
  }
  Json j;
  if (!parseJson(text, j, why)) return path + ": " + why;
  // The path doubles as the source, so warnings about single values name the file.
  std::string err = mergeJson(j, path);
  return err.empty() ? "" : path + ": " + err;
}

std::string Settings::mergeAssignment(const std::string& assignment) {
  // Splits at the first equals sign, so the value may contain more of them: "a=b=c" sets "a" to
  // "b=c". An empty key is an error.
  auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) return "--set expects key=value, got \"" + assignment + "\"";
  std::string key = assignment.substr(0, eq), text = assignment.substr(eq + 1);
  Json v;
  std::string why;
  // Text that isn't JSON is taken as a plain string, so words need no quotes, while "true" and "5"
  // become a bool and a number. Objects and lists are kept as their text, and an empty value
  // becomes an empty string.
  if (!parseJson(text, v, why) || v.is_object() || v.is_array()) v = text;
  put(key, v, "--set");
  // Empty even when put refused the value; that shows only as a warning in the log.
  return "";
}

void Settings::set(const std::string& key, bool value) { put(key, value, "settings"); }
void Settings::set(const std::string& key, int value) { put(key, value, "settings"); }
void Settings::set(const std::string& key, double value) { put(key, value, "settings"); }
void Settings::set(const std::string& key, const std::string& value) { put(key, value, "settings"); }

bool Settings::has(const std::string& key) const { return values_->contains(key); }

bool Settings::getBool(const std::string& key, bool fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  // Any non-zero integer counts as true. An undeclared key can hold one other than 0 and 1.
  if (it->is_number_integer()) return it->get<long long>() != 0;
  if (it->is_string()) {
    auto s = it->get<std::string>();
    if (s == "true" || s == "1" || s == "yes") return true;
    if (s == "false" || s == "0" || s == "no") return false;
  }
  return fallback;
}

int Settings::getInt(const std::string& key, int fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  int v = 0;
  if (jsonToInt(*it, v)) return v;
  // A fraction reads as its whole part when that fits.
  if (it->is_number_float()) {
    // Cut toward zero, so 2.9 reads as 2 and -2.9 as -2. The range test comes before the cast,
    // which is undefined for a value that doesn't fit.
    double d = std::trunc(it->get<double>());
    if (d >= -2147483648.0 && d <= 2147483647.0) return static_cast<int>(d);
  }
  return fallback;
}

double Settings::getDouble(const std::string& key, double fallback) const {
  auto it = values_->find(key);
  // Numbers only: a string such as "0.5" gives the fallback.
  if (it == values_->end() || !it->is_number()) return fallback;
  return it->get<double>();
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  // A declared key holding something else gives the fallback, while an undeclared one is returned
  // as JSON text, so a stored 42 reads as "42".
  if (declared(key)) return fallback;
  return it->dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<std::string> Settings::keys() const {
  std::vector<std::string> out;
  for (auto it = values_->begin(); it != values_->end(); ++it) out.push_back(it.key());
  return out;
}

// Loads the user's file, which may be absent. When it can't be used as a whole it is renamed, so
// its contents are kept and the next start doesn't meet it again. mergeFile fails before storing
// anything, so the settings are as they were. Single refused values don't count as damage and
// leave the file in place.
void mergeUserSettingsFile(Settings& settings, const std::string& path) {
  std::string err = settings.mergeFile(path, true);
  if (err.empty()) return;
  std::string aside = path + ".damaged-" + stamp();
  // rename would replace an existing file, so a free name is sought: a second one within the same
  // second ends in "-2", the next in "-3".
  for (int n = 2; pathExists(aside); ++n) aside = path + ".damaged-" + stamp() + "-" + std::to_string(n);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    log::warn("settings: " + err + "; it cannot be moved aside, so the defaults are used");
    return;
  }
  log::warn("settings: " + err + "; moved it to " + aside + " and started with the defaults");
}

}  // namespace nook
