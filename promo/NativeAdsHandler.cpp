#include "promo/NativeAdsHandler.h"

#include <utility>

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
  // Runs for as long as the component does; each turn starts again at image 0.
  for (;;) {
    co_await cachePass(forceReplace);
    // After a replacement every picture is fetched again once, not at every turn.
    const bool replacing = std::exchange(forceReplace, false);
    if (!_currentDesc || SplashLoadCrossPromotion) co_return;
    if (!chooseEntry()) co_return;
    // Decoded on the image worker; shown only once it is in. Without it the banner is away, as
    // with nothing to show.
    auto picture = std::make_shared<LoadedImageRef>();
    co_await loadCachedPicture(randomNumberofApps, picture);
    SpriteRef sprite = *picture ? promoSpriteFrom((*picture)->image.frames.front(), (*picture)->path) : nullptr;
    if (!sprite) {
      hidePromoImage();
    } else if (Image* image = PromoImage.get()) {
      if (image->gameObject()) image->gameObject()->setActive(true);
      image->sprite = std::move(sprite);
      if (PlayBtn) {
        PlayBtn->removeAllListeners();
        PlayBtn->addListener(getBtnAction(id), this);
      }
    }
    if (!replacing && !_updatesChecked) checkForUpdates();
    co_await WaitForSeconds{kRotationSeconds};
  }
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
