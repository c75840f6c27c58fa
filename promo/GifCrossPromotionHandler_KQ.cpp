#include "promo/GifCrossPromotionHandler_KQ.h"

#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

RunStatic<bool> GifCrossPromotionHandler_KQ::_updatesChecked{false};

void GifCrossPromotionHandler_KQ::hidePromoImage() {
  if (PromoImage) PromoImage->setActive(false);
}

void GifCrossPromotionHandler_KQ::adsOff() {
  if (PromoImage && PromoImage->parent()) PromoImage->parent()->setActive(false);
}

Routine GifCrossPromotionHandler_KQ::updateNativeAds(std::string responseJson) {
  co_await updateCache(std::move(responseJson));
}

Routine GifCrossPromotionHandler_KQ::updateUI(bool forceReplace) {
  co_await cachePass(forceReplace);
  if (!_currentDesc || SplashLoadCrossPromotion) co_return;
  if (!chooseEntry()) co_return;
  if (PlayBtn) {
    PlayBtn->removeAllListeners();
    PlayBtn->addListener(getBtnAction(id), this);
  }
  if (!forceReplace && !_updatesChecked) checkForUpdates();
}

void GifCrossPromotionHandler_KQ::describe(TypeBuilder<GifCrossPromotionHandler_KQ>& t) {
  using H = GifCrossPromotionHandler_KQ;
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
