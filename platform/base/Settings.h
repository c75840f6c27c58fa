#pragma once
// Run settings: a flat map of dotted keys ("net.pingTarget") to JSON values, layered as
// content/config/default.json < the user's config file < --set key=value.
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
  std::string mergeJson(const nlohmann::json& object);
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
  bool getBool(const std::string& key, bool fallback) const;
  int getInt(const std::string& key, int fallback) const;
  double getDouble(const std::string& key, double fallback) const;
  std::string getString(const std::string& key, const std::string& fallback) const;
  std::vector<std::string> keys() const;

 private:
  std::unique_ptr<nlohmann::json> values_;  // flat object
};

}  // namespace nook
