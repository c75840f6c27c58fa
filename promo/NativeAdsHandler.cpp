#include "promo/NativeAdsHandler.h"

#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

RunStatic<bool> NativeAdsHandler::_updatesChecked{false};

void NativeAdsHandler::hidePromoImage() {
  if (PromoImage && PromoImage->gameObject()) PromoImage->gameObject()->setActive(false);
}

Routine NativeAdsHandler::updateNativeAds(std::string responseJson) {
  co_await updateCache(std::move(responseJson));
}

Routine NativeAdsHandler::updateUI(bool forceReplace) {
  co_await cachePass(forceReplace);
  if (!_currentDesc || SplashLoadCrossPromotion) co_return;
  if (!chooseEntry()) co_return;
  if (PlayBtn) {
    PlayBtn->removeAllListeners();
    PlayBtn->addListener(getBtnAction(id), this);
  }
  if (!forceReplace && !_updatesChecked) checkForUpdates();
}

void NativeAdsHandler::describe(TypeBuilder<NativeAdsHandler>& t) {
  using H = NativeAdsHandler;
  t.field("SplashLoadCrossPromotion", &H::SplashLoadCrossPromotion)
      .field("logOn", &H::logOn)
      .field("configFileUrl", &H::configFileUrl)
      .field("PromoImage", &H::PromoImage)
      .field("PlayBtn", &H::PlayBtn)
      .field("randomNumberofApps", &H::randomNumberofApps)
      .field("id", &H::id)
      .routine("updateNativeAds", &H::updateNativeAds);
  describeShared(t);
}

}  // namespace nook
