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

Routine NativeAdsHandler::updateUI(bool forceReplace) { return rotate(forceReplace); }

Routine NativeAdsHandler::showChosen() {
  // Decoded on the image worker; shown only once it is in. Without it the banner is away, as with
  // nothing to show, and its button opens nothing.
  auto picture = std::make_shared<LoadedImageRef>();
  co_await loadCachedPicture(randomNumberofApps, picture);
  SpriteRef sprite = *picture ? promoSpriteFrom((*picture)->image.frames.front(), (*picture)->path) : nullptr;
  Image* image = PromoImage.get();
  const bool ready = sprite && image;
  if (ready) {
    if (image->gameObject()) image->gameObject()->setActive(true);
    image->sprite = std::move(sprite);
  } else {
    hidePromoImage();
  }
  bindPlayButton(ready);
}

void NativeAdsHandler::describe(TypeBuilder<NativeAdsHandler>& t) {
  using H = NativeAdsHandler;
  describeBannerFields(t);
  t.routine("updateNativeAds", &H::updateNativeAds);
  describeShared(t);
}

}  // namespace nook
