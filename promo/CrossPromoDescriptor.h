#pragma once
// The promotion descriptor: a small JSON list of the maker's other apps, as the promotion handlers
// download and cache it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace nook {

// One promoted app. Each member may be missing (none).
struct AppItem {
  std::optional<std::string> AppTitle;
  std::optional<std::string> IconUrl;
  std::optional<std::string> Id;
};

struct CrossPromoDescriptor {
  int32_t AppsCount = 0;     // entries received, the running app's own included
  int32_t Version = 0;       // "Version"; 0 when missing or not a whole 32-bit number
  std::vector<AppItem> Items;  // the entries of the other apps, in document order
};
using CrossPromoDescriptorRef = std::shared_ptr<CrossPromoDescriptor>;

// Reads a descriptor. `listKey` is the member holding the entries ("AppsList-Android"); entries whose
// "Id" equals `ownAppId` are counted but left out of `Items`. Only the first `maxEntries` entries
// are read (and counted); `listed`, when given, receives how many the list holds. Null, with `error`
// saying why, when the text is not a JSON object or the list member is present but not an array.
CrossPromoDescriptorRef readPromoDescriptor(const std::string& json, const std::string& listKey,
                                            const std::string& ownAppId, std::string& error,
                                            size_t maxEntries = SIZE_MAX, size_t* listed = nullptr);

// The three entry members of one list element (anything but a string reads as none).
AppItem readPromoItem(const nlohmann::json& node);

}  // namespace nook
