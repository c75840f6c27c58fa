/*
 * Turns JSON text into typed values and puts them in force as a whole set. The text comes from the
 * cache file at construction, from a download or from applyLocal(), and each goes through parse(),
 * so a refused text changes nothing. fetch() only starts the request; pollMainThread() takes up
 * the answer, stores it, caches it and then resolves the caller's result. Types declared with
 * expect() bind only texts parsed afterwards, so the cache read in the constructor comes before
 * them.
 */
#include "platform/services/RemoteConfig.h"

#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/store/DataDirectory.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace nook {
namespace {

const char* typeName(RemoteConfig::Type type) {
  switch (type) {
    case RemoteConfig::Type::Bool:
      return "a boolean";
    case RemoteConfig::Type::Int:
      return "an integer";
    case RemoteConfig::Type::String:
      return "a string";
  }
  return "?";
}

RemoteConfig::Type typeOf(const RemoteConfig::Value& v) {
  if (std::holds_alternative<bool>(v)) return RemoteConfig::Type::Bool;
  if (std::holds_alternative<int>(v)) return RemoteConfig::Type::Int;
  return RemoteConfig::Type::String;
}

}  // namespace

RemoteConfig::RemoteConfig(const DataDirectory& files, HttpClient& http, std::string url,
                           std::string cacheFile)
    : files_(files), http_(http), url_(std::move(url)), cacheFile_(std::move(cacheFile)) {
  loadCache();
}

RemoteConfig::RemoteConfig(const DataDirectory& files, HttpClient& http, const Settings& settings)
    : RemoteConfig(files, http, settings.getString("remoteConfig.url", ""),
                   settings.getString("remoteConfig.cacheFile", kDefaultCacheFile)) {}

// Declaring a key again replaces its type. Values already in force are not checked again.
void RemoteConfig::expect(const std::string& key, Type type) { expected_[key] = type; }

// Works in a local map and moves it to `out` only at the end, so on an error `out` is as the
// caller passed it. One bad entry refuses the whole text.
std::string RemoteConfig::parse(const std::string& text, std::map<std::string, Value>& out) const {
  nlohmann::json doc;
  if (std::string why; !parseJson(text, doc, why)) return why;
  if (!doc.is_object()) return "not a JSON object";
  std::map<std::string, Value> values;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (v.is_boolean()) {
      values[key] = v.get<bool>();
    } else if (v.is_number_integer()) {
      // The parser keeps non-negative integers as unsigned, and these are compared unsigned so
      // that a value above the long long range cannot wrap to a negative one and pass. 3000000000
      // is refused here, as the limit is 2147483647.
      bool fits = v.is_number_unsigned()
                      ? v.get<unsigned long long>() <=
                            static_cast<unsigned long long>(std::numeric_limits<int>::max())
                      : v.get<long long>() >= std::numeric_limits<int>::min() &&
                            v.get<long long>() <= std::numeric_limits<int>::max();
      if (!fits) return "\"" + key + "\" is an integer outside the 32-bit range";
      values[key] = static_cast<int>(v.get<long long>());
    } else if (v.is_number_float()) {
      double d = v.get<double>();
      // A whole number written as 5.0 or 1e3 arrives as a float and is accepted as 5 or 1000,
      // while 2.5 is refused. The range is tested before the cast because converting a double that
      // does not fit an int is undefined.
      if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return "\"" + key + "\" is a number that is not an integer";
      values[key] = static_cast<int>(d);
    } else if (v.is_string()) {
      values[key] = v.get<std::string>();
    } else {
      return "\"" + key + "\" is " + std::string(v.type_name()) + ", not a boolean, integer or string";
    }
    // Only keys present in the text are checked: a declared key may be missing, and an undeclared
    // one may have any of the three types.
    if (auto e = expected_.find(key); e != expected_.end() && typeOf(values[key]) != e->second)
      return "\"" + key + "\" should be " + typeName(e->second) + " but is " + typeName(typeOf(values[key]));
  }
  out = std::move(values);
  return "";
}

// The local values are not written to the cache file, so they last until the next good fetch or
// the end of the run.
std::string RemoteConfig::applyLocal(const std::string& text, const std::string& source) {
  std::map<std::string, Value> values;
  if (std::string why = parse(text, values); !why.empty()) {
    log::warn("remote config: ignored the local answer " + source + ": " + why);
    return why;
  }
  values_ = std::move(values);
  return "";
}

void RemoteConfig::loadCache() {
  if (!files_.exists(cacheFile_)) return;
  std::string text;
  std::string error;
  if (!files_.read(cacheFile_, text, &error)) {
    log::warn("remote config: cannot read the cached copy: " + error);
    return;
  }
  std::map<std::string, Value> values;
  if (std::string why = parse(text, values); !why.empty()) {
    log::warn("remote config: ignored the cached copy " + files_.pathOf(cacheFile_) + ": " + why);
    return;
  }
  values_ = std::move(values);
}

Pending<bool> RemoteConfig::fetch() {
  // While a request is running, further callers get the same pending result, and no second request
  // is sent.
  if (done_) return *done_;
  Pending<bool> done;
  // Resolved before done_ is set, so with no address fetching() stays false and each call answers
  // false at once.
  if (url_.empty()) {
    done.resolve(false);
    return done;
  }
  done_ = done;
  inFlight_ = http_.get(url_);
  return done;
}

void RemoteConfig::pollMainThread() {
  if (!inFlight_ || !inFlight_->ready()) return;
  HttpResult result = inFlight_->value();
  // The result is taken out and both members are cleared before any branch resolves it, so
  // fetching() is already false by then and the next fetch() starts a new request, whether this
  // one succeeded or not.
  Pending<bool> done = *done_;
  inFlight_.reset();
  done_.reset();
  if (!result.ok) {
    log::warn("remote config: fetch from " + url_ + " failed (" + result.error +
              "); keeping the values in force");
    done.resolve(false);
    return;
  }
  std::map<std::string, Value> values;
  if (std::string why = parse(result.body, values); !why.empty()) {
    log::warn("remote config: ignored the answer from " + url_ + ": " + why +
              "; keeping the values in force");
    done.resolve(false);
    return;
  }
  values_ = std::move(values);
  // The cache is rebuilt from the parsed values, not copied from the body, so 5.0 is saved as 5. A
  // failed write only logs: the new values are in force and the result is still true.
  nlohmann::json copy = nlohmann::json::object();
  for (const auto& entry : values_) std::visit([&](const auto& v) { copy[entry.first] = v; }, entry.second);
  std::string error;
  if (!files_.write(cacheFile_, copy.dump(2) + "\n", &error))
    log::warn("remote config: cannot cache the answer from " + url_ + ": " + error);
  done.resolve(true);
}

// A value of another type gives the fallback, with no conversion: a stored integer 1 does not read
// as true.
bool RemoteConfig::getBool(const std::string& key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<bool>(it->second)) return fallback;
  return std::get<bool>(it->second);
}

int RemoteConfig::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
  return std::get<int>(it->second);
}

std::string RemoteConfig::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
  return std::get<std::string>(it->second);
}

}  // namespace nook
