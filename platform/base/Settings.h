#pragma once
// Run settings: a flat map of dotted keys ("net.pingTarget") to JSON values, layered as
// content/config/default.json < the user's config file < --set key=value.
//
// Every setting the engine and the game read is declared with a kind and a range (Settings.cpp). A
// value of the wrong kind or out of range is refused with a warning naming the key, so the lower
// layer's value (or the reader's default) stays in force. Undeclared keys are kept as given.
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nook {

class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings&);
  Settings& operator=(const Settings&);

  // Merges a JSON object; nested objects flatten into dotted keys. Returns an error text or "".
  // Refused values are logged as warnings that name `source` and the key.
  std::string mergeJson(const nlohmann::json& object, const std::string& source = "settings");
  // Merges a JSON file; a missing file is not an error when optional. Returns an error text or "".
  std::string mergeFile(const std::string& path, bool optional);
  // "key=value": value parsed as JSON when it parses (true, 3, "x"), else taken as a string.
  std::string mergeAssignment(const std::string& assignment);

  void set(const std::string& key, bool value);
  void set(const std::string& key, int value);
  void set(const std::string& key, double value);
  void set(const std::string& key, const std::string& value);
  void set(const std::string& key, const char* value) { set(key, std::string(value)); }

  bool has(const std::string& key) const;
  // Each getter returns `fallback` when the key is missing or its value is not of the asked kind
  // (a number that does not fit an int reads as the fallback).
  bool getBool(const std::string& key, bool fallback) const;
  int getInt(const std::string& key, int fallback) const;
  double getDouble(const std::string& key, double fallback) const;
  std::string getString(const std::string& key, const std::string& fallback) const;
  std::vector<std::string> keys() const;

  // Why a value is refused for a declared key ("" when it is fine or the key is not declared).
  static std::string refusal(const std::string& key, const nlohmann::json& value);

 private:
  void put(const std::string& key, const nlohmann::json& value, const std::string& source);
  std::unique_ptr<nlohmann::json> values_;  // flat object
};

// The user's own settings file. A missing file is fine. One that cannot be used (a folder, unreadable,
// not JSON, not an object, nested too deep) is moved aside to "<path>.damaged-YYYYmmdd-HHMMSS", so the
// next start is clean and nothing is lost, and a warning names both paths; the run goes on with the
// other layers.
void mergeUserSettingsFile(Settings& settings, const std::string& path);

}  // namespace nook
