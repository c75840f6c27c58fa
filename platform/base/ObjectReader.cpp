/*
 * Checks one JSON object against the keys and kinds a file format expects, and sends each problem
 * to a callback with its JSON path. The constructor reports a wrong outer kind and unknown keys,
 * then the read, get and need calls pick out values one at a time. Problems don't stop the
 * reading, so one pass can report several. The reader holds a reference to the JSON value, which
 * must outlive it.
 */
#include "platform/base/ObjectReader.h"

#include "platform/base/JsonFile.h"

namespace nook {

using Json = nlohmann::json;

const char* jsonKindName(JsonKind kind) {
  switch (kind) {
    case JsonKind::Bool:
      return "a bool";
    case JsonKind::Int:
      return "an int";
    case JsonKind::Number:
      return "a number";
    case JsonKind::String:
      return "a string";
    case JsonKind::List:
      return "a list";
    case JsonKind::Object:
      return "an object";
  }
  return "?";
}

const char* jsonKindName(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a bool";
  // Must come before is_number, which is true for integers as well.
  if (j.is_number_integer()) return "an int";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "a list";
  return "an object";
}

namespace {
bool isKind(const Json& j, JsonKind kind) {
  switch (kind) {
    case JsonKind::Bool:
      return j.is_boolean();
    case JsonKind::Int:
      // Goes by how the number is stored, so 3.0 is not an int here, unlike in jsonToInt.
      return j.is_number_integer();
    case JsonKind::Number:
      return j.is_number();
    case JsonKind::String:
      return j.is_string();
    case JsonKind::List:
      return j.is_array();
    case JsonKind::Object:
      return j.is_object();
  }
  return false;
}
}  // namespace

ObjectReader::ObjectReader(const Json& j, std::string path, Report report, std::initializer_list<const char*> keys,
                           std::string what, std::string noun)
    : j_(j), path_(std::move(path)), report_(std::move(report)), what_(std::move(what)) {
  // This is the only report for a value that isn't an object: has() is false from here on, so
  // reads return quietly and missingKey says nothing.
  if (!j_.is_object()) {
    report_(path_, "expected " + what_ + ", got " + jsonKindName(j_));
    return;
  }
  for (auto it = j_.begin(); it != j_.end(); ++it) {
    bool known = it.key() == "comment";
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) report_(pathOf(it.key()), "unknown " + noun + " \"" + it.key() + "\"");
  }
}

const Json* ObjectReader::get(const char* key, JsonKind kind) const {
  // An absent key is no error here. The check is also needed because indexing a const JSON object
  // with a missing key is undefined.
  if (!has(key)) return nullptr;
  const Json& v = j_[key];
  // The pointer leads into the caller's document and is valid only as long as that stays alive and
  // unchanged.
  if (isKind(v, kind)) return &v;
  error(key, std::string("expected ") + jsonKindName(kind) + ", got " + jsonKindName(v));
  return nullptr;
}

void ObjectReader::missingKey(const char* key, const std::string& missing) const {
  if (!isObject()) return;
  error(missing.empty() ? what_ + " needs \"" + key + "\"" : missing);
}

// A missing key is reported at the object's own path, a value of the wrong kind at the key's path
// by get.
const Json* ObjectReader::need(const char* key, JsonKind kind, const std::string& missing) const {
  if (!has(key)) {
    missingKey(key, missing);
    return nullptr;
  }
  return get(key, kind);
}

bool ObjectReader::value(const Json& j, const std::string& path, const Report& report, int& out) {
  // Tested separately because jsonToInt would accept 3.0. What fails after this is a whole number
  // that doesn't fit, such as 3000000000, and gets its own message.
  if (!j.is_number_integer()) {
    report(path, std::string("expected an int, got ") + jsonKindName(j));
    return false;
  }
  if (jsonToInt(j, out)) return true;
  report(path, "the number " + j.dump() + " is out of the range of an int");
  return false;
}

bool ObjectReader::value(const Json& j, const std::string& path, const Report& report, float& out) {
  if (!j.is_number()) {
    report(path, std::string("expected a number, got ") + jsonKindName(j));
    return false;
  }
  if (jsonToFloat(j, out)) return true;
  report(path, "the number " + j.dump() + " is beyond the range of a float");
  return false;
}

bool ObjectReader::read(const char* key, bool& out) const {
  const Json* v = get(key, JsonKind::Bool);
  if (v) out = v->get<bool>();
  return v != nullptr;
}

bool ObjectReader::read(const char* key, int& out) const {
  // has() comes first, so an absent key returns false without a report and out keeps the caller's
  // default.
  return has(key) && value(j_[key], pathOf(key), report_, out);
}

bool ObjectReader::read(const char* key, float& out) const {
  return has(key) && value(j_[key], pathOf(key), report_, out);
}

bool ObjectReader::read(const char* key, std::string& out, const char* what) const {
  if (!has(key)) return false;
  const Json& v = j_[key];
  if (v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  error(key, std::string("expected ") + (what ? std::string(what) + " (a string)" : "a string") + ", got " +
                 jsonKindName(v));
  return false;
}

void forEachItem(const Json& list, const std::string& path, const ObjectReader::Report& report,
                 const std::string& what, const std::function<void(const Json&, const std::string&)>& each) {
  if (!list.is_array()) {
    report(path, "expected " + what + ", got " + jsonKindName(list));
    return;
  }
  // Item paths end in the index from 0, so the third item of "/states" is "/states/2". An empty
  // list makes no calls.
  for (size_t i = 0; i < list.size(); ++i) each(list[i], path + "/" + std::to_string(i));
}

}  // namespace nook
