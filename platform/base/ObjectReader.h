#pragma once
// Reading one JSON object of a file format: which keys it may have, which it must have, and of what
// kind. Problems go to a report callback with the JSON path ("/states/2/speed"), so a reader per
// element stays a few lines:
//
//   ObjectReader o(j, path, report, {"time", "op", "arg"}, "an event");
//   if (!o.isObject()) return;
//   o.need("time", e.time);
//   o.read("arg", e.arg);
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace nook {

enum class JsonKind { Bool, Int, Number, String, List, Object };

// "a bool", "an int", "a number", "a string", "a list", "an object" (and "null" for a JSON value).
const char* jsonKindName(JsonKind kind);
const char* jsonKindName(const nlohmann::json& j);

class ObjectReader {
 public:
  using Report = std::function<void(const std::string& path, const std::string& message)>;

  // Reports when `j` is not an object ("expected <what>, got a list") and each key not in `keys`
  // ("comment" is always allowed) as "unknown <noun> "k"" at its own path.
  ObjectReader(const nlohmann::json& j, std::string path, Report report, std::initializer_list<const char*> keys,
               std::string what = "an object", std::string noun = "key");

  bool isObject() const { return j_.is_object(); }
  bool has(const char* key) const { return isObject() && j_.contains(key); }
  const std::string& path() const { return path_; }
  std::string pathOf(const std::string& key) const { return path_ + "/" + key; }
  const nlohmann::json& json() const { return j_; }

  // The value at `key` if present and of `kind`, else null (a value of another kind is reported).
  const nlohmann::json* get(const char* key, JsonKind kind) const;
  // As get, and a missing key is reported at this object ("<what> needs "key"" unless `missing` says).
  const nlohmann::json* need(const char* key, JsonKind kind, const std::string& missing = "") const;

  // Typed reads: `out` is set only from a value of the right kind that fits; true when set.
  bool read(const char* key, bool& out) const;
  bool read(const char* key, int& out) const;
  bool read(const char* key, float& out) const;
  // `what` names the string in a report ("an id" -> "expected an id (a string), got an int").
  bool read(const char* key, std::string& out, const char* what = nullptr) const;
  template <class T>
  bool need(const char* key, T& out, const std::string& missing = "") const {
    if (has(key)) return read(key, out);
    missingKey(key, missing);
    return false;
  }

  void error(const std::string& message) const { report_(path_, message); }
  void error(const char* key, const std::string& message) const { report_(pathOf(key), message); }

  // Converts one value, reporting at `path`; shared with readers of lists.
  static bool value(const nlohmann::json& j, const std::string& path, const Report& report, int& out);
  static bool value(const nlohmann::json& j, const std::string& path, const Report& report, float& out);

 private:
  void missingKey(const char* key, const std::string& missing) const;
  const nlohmann::json& j_;
  std::string path_;
  Report report_;
  std::string what_;
};

// Calls `each(item, path)` for every element of a list at `path`; reports a value that is not a list.
void forEachItem(const nlohmann::json& list, const std::string& path, const ObjectReader::Report& report,
                 const std::string& what, const std::function<void(const nlohmann::json&, const std::string&)>& each);

}  // namespace nook
