#include "platform/base/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace nook {
namespace {
void flatten(const nlohmann::json& in, const std::string& prefix, nlohmann::json& out) {
  for (auto it = in.begin(); it != in.end(); ++it) {
    std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (it->is_object())
      flatten(*it, key, out);
    else
      out[key] = *it;
  }
}
}  // namespace

Settings::Settings() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Settings::~Settings() = default;
Settings::Settings(const Settings& o) : values_(std::make_unique<nlohmann::json>(*o.values_)) {}
Settings& Settings::operator=(const Settings& o) {
  if (this != &o) *values_ = *o.values_;
  return *this;
}

std::string Settings::mergeJson(const nlohmann::json& object) {
  if (!object.is_object()) return "settings must be a JSON object";
  flatten(object, "", *values_);
  return "";
}

std::string Settings::mergeFile(const std::string& path, bool optional) {
  std::ifstream in(path);
  if (!in) return optional ? "" : path + ": cannot be read";
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) return path + ": not valid JSON";
  std::string err = mergeJson(j);
  return err.empty() ? "" : path + ": " + err;
}

std::string Settings::mergeAssignment(const std::string& assignment) {
  auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) return "--set expects key=value, got \"" + assignment + "\"";
  std::string key = assignment.substr(0, eq), text = assignment.substr(eq + 1);
  nlohmann::json v = nlohmann::json::parse(text, nullptr, false);
  if (v.is_discarded() || v.is_object() || v.is_array()) v = text;
  (*values_)[key] = v;
  return "";
}

void Settings::set(const std::string& key, bool value) { (*values_)[key] = value; }
void Settings::set(const std::string& key, int value) { (*values_)[key] = value; }
void Settings::set(const std::string& key, double value) { (*values_)[key] = value; }
void Settings::set(const std::string& key, const std::string& value) { (*values_)[key] = value; }

bool Settings::has(const std::string& key) const { return values_->contains(key); }

bool Settings::getBool(const std::string& key, bool fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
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
  if (it == values_->end() || !it->is_number()) return fallback;
  return it->is_number_integer() ? static_cast<int>(it->get<long long>())
                                 : static_cast<int>(it->get<double>());
}

double Settings::getDouble(const std::string& key, double fallback) const {
  auto it = values_->find(key);
  if (it == values_->end() || !it->is_number()) return fallback;
  return it->get<double>();
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

std::vector<std::string> Settings::keys() const {
  std::vector<std::string> out;
  for (auto it = values_->begin(); it != values_->end(); ++it) out.push_back(it.key());
  return out;
}

}  // namespace nook
