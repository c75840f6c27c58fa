/*
 * Decides at scene start whether to show the rating popup, and turns the button press into a store
 * page. The two halves meet in the key-value store: while "AppRate" reads 1, start() returns
 * before it counts or shows anything.
 */
#include "shell/PopupHandler_KQ.h"

#include <exception>
#include <limits>

#include "ads/AssignAdIds_KQ.h"
#include "platform/base/Settings.h"
#include "platform/scene/TypeInfo.h"
#include "platform/services/AppServices.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "shell/GeneralScript.h"

namespace nook {

void PopupHandler_KQ::start() {
  KeyValueStore& store = Device::current().store();
  if (store.getInt("AppRate", 0) == 1) return;
  // The stored number belongs to this start and begins at 1, so the popup opens at 3, 6, 9 and so
  // on; the number for the next start is written after the check.
  ratePopupCount = store.getInt("ratePopupCount", 1);
  if (ratePopupCount % 3 == 0) rateUsPopUp->setActive(true);
  // The counter stops at the top rather than wrap.
  if (ratePopupCount < std::numeric_limits<int32_t>::max()) store.setInt("ratePopupCount", ratePopupCount + 1);
}

// "AppRate" is written last, so an exception while finding or opening the link leaves the player
// unrated and the popup can come back.
void PopupHandler_KQ::RateUs() {
  try {
    AppServices& app = Device::current().app();
    std::string link;
    if (app.platform() == PlatformKind::IPhone) {
      AssignAdIds_KQ* config = AssignAdIds_KQ::instance.get().get();
      if (!config) throw std::runtime_error("no ad configuration to take the rate link from");
      link = config->rates_us;
    } else {  // the phone's store, and the desktop (where the game is made and tried)
      const std::string host =
          Engine::current().settings().getString(AssignAdIds_KQ::kStoreHostSetting, AssignAdIds_KQ::kDefaultStoreHost);
      link = AssignAdIds_KQ::storeLink(host, app.identifier());
    }
    app.openUrl(link);
    Device::current().store().setInt("AppRate", 1);
  } catch (const std::exception& e) { GeneralScript::report(e.what(), "PopupHandler_KQ : RateUs()"); }
}

void PopupHandler_KQ::describe(TypeBuilder<PopupHandler_KQ>& t) {
  t.field("ratePopupCount", &PopupHandler_KQ::ratePopupCount)
      .field("rateUsPopUp", &PopupHandler_KQ::rateUsPopUp)
      .op("RateUs", &PopupHandler_KQ::RateUs);
}

}  // namespace nook
