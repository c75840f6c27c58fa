/*
 * Turns the JSON text of a promotion descriptor into a version and a list of apps, leaving out the
 * app that is asking. Text that doesn't parse, a root that isn't an object or a list of the wrong
 * type gives null with error set. Smaller defects are tolerated: an unreadable version becomes 0,
 * and an item's missing or non-string member stays empty.
 */
#include "promo/CrossPromoDescriptor.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/JsonFile.h"

namespace nook {

namespace {

std::optional<std::string> stringMember(const nlohmann::json& node, const char* key) {
  if (!node.is_object()) return std::nullopt;
  auto it = node.find(key);
  if (it == node.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A whole number within 32 bits, given as a JSON number or as a string holding one; else 0.
int32_t readVersion(const nlohmann::json& doc) {
  auto it = doc.find("Version");
  if (it == doc.end()) return 0;
  int value = 0;
  if (it->is_number()) return jsonToInt(*it, value) ? value : 0;
  if (!it->is_string()) return 0;
  const std::string& text = it->get_ref<const std::string&>();
  int32_t parsed = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
  // The whole text must be the number: "12" gives 12, while "12a" stops early and "3000000000"
  // overflows, so both give 0.
  if (ec != std::errc() || ptr != end || text.empty()) return 0;
  return parsed;
}

}  // namespace

AppItem readPromoItem(const nlohmann::json& node) {
  AppItem item;
  item.AppTitle = stringMember(node, "AppTitle");
  item.IconUrl = stringMember(node, "IconUrl");
  item.Id = stringMember(node, "Id");
  return item;
}

CrossPromoDescriptorRef readPromoDescriptor(const std::string& json, const std::string& listKey,
                                            const std::string& ownAppId, std::string& error, size_t maxEntries,
                                            size_t* listed) {
  nlohmann::json doc;
  if (!parseJson(json, doc, error)) return nullptr;
  if (!doc.is_object()) {
    error = "the descriptor is not a JSON object";
    return nullptr;
  }
  auto desc = std::make_shared<CrossPromoDescriptor>();
  desc->Version = readVersion(doc);
  auto list = doc.find(listKey);
  // No list is not an error: the descriptor comes back without items, and listed is left
  // untouched.
  if (list == doc.end()) return desc;
  if (!list->is_array()) {
    error = "\"" + listKey + "\" is not a list";
    return nullptr;
  }
  if (list->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    error = "\"" + listKey + "\" is too long";
    return nullptr;
  }
  if (listed) *listed = list->size();
  const size_t read = std::min(list->size(), maxEntries);
  // Counts the entries read, the own app included, so it can exceed Items.size(). With 5 listed,
  // maxEntries 3 and the own app among the first 3, listed is 5, AppsCount 3 and Items holds 2.
  desc->AppsCount = static_cast<int32_t>(read);
  for (size_t i = 0; i < read; ++i) {
    AppItem item = readPromoItem((*list)[i]);
    // An item without an Id can't be matched and is kept.
    if (item.Id && *item.Id == ownAppId) continue;
    desc->Items.push_back(std::move(item));
  }
  return desc;
}

}  // namespace nook
