/*
 * Turns a promoted app's id into a store link and a button action. The id passes from
 * promoStoreAction to promoStoreLink to isStoreAppId, and a rejected one comes back as an empty
 * link, which selects the action that only logs.
 */
#include "promo/StoreLink.h"

#include "ads/AssignAdIds_KQ.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/scene/Engine.h"
#include "platform/services/AppServices.h"
#include "platform/services/Device.h"

namespace nook {

bool isStoreAppId(std::string_view id) {
  if (id.empty()) return false;
  // Explicit ASCII ranges keep the locale out of it: "com.example.app2" passes, "app&x=1" fails at
  // the "&".
  for (char c : id) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == '.';
    if (!plain) return false;
  }
  return true;
}

std::string promoStoreLink(const std::optional<std::string>& id) {
  if (!id || !isStoreAppId(*id)) return {};
  std::string host = Engine::current().settings().getString(AssignAdIds_KQ::kStoreHostSetting,
                                                            AssignAdIds_KQ::kDefaultStoreHost);
  // A plain id needs no escaping, so the shared builder leaves it exactly as given.
  return AssignAdIds_KQ::storeLink(host, *id);
}

std::function<void()> promoStoreAction(const std::optional<std::string>& id) {
  std::string link = promoStoreLink(id);
  if (link.empty()) {
    return [] { log::warn("promotion: this app has no plain application id; its store page does not open"); };
  }
  // The link is captured by value, as the action outlives this call; a later change of the host
  // setting does not reach it.
  return [link] { Device::current().app().openUrl(link); };
}

}  // namespace nook
