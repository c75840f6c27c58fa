#pragma once
// The store page of a promoted app. Application ids come from downloaded descriptors and scene
// lists, so only plain ids (letters, digits, "_" and ".") make a link; anything else opens nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nook {

bool isStoreAppId(std::string_view id);

// The store's app-details page of `id` on the host of the setting "links.storeHost"; "" when `id`
// is missing or not a plain application id.
std::string promoStoreLink(const std::optional<std::string>& id);

// What a promotion button does: opens promoStoreLink(id) through the device's URL opener (and its
// parental gate). With no valid id the action does nothing but say so in the log.
std::function<void()> promoStoreAction(const std::optional<std::string>& id);

}  // namespace nook
