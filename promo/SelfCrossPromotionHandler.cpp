/*
 * Fills the promotion window from the cached descriptor and pictures. A display pass goes through
 * the cache, chooses one entry, decodes its picture and only then shows it and sets the buttons. A
 * pass that isn't forced can go on to the update check, and a response is handed to the inherited
 * cache update.
 */
#include "promo/SelfCrossPromotionHandler.h"

#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

RunStatic<bool> SelfCrossPromotionHandler::_updatesChecked{false};

void SelfCrossPromotionHandler::hidePromoImage() {
  if (PromoImage && PromoImage->gameObject()) PromoImage->gameObject()->setActive(false);
}

Routine SelfCrossPromotionHandler::updateMoreAppsPage(std::string responseJson) {
  co_await updateCache(std::move(responseJson));
}

Routine SelfCrossPromotionHandler::updateUI(bool forceReplace) {
  co_await cachePass(forceReplace);
  // A splash instance ends here, after the cache pass, so it touches neither picture nor buttons
  // and starts no update check below.
  if (!_currentDesc || SplashLoadCrossPromotion) co_return;
  if (!chooseEntry()) co_return;
  // Decoded on the image worker, the picture hidden meanwhile; without it the window has nothing
  // to show and its buttons keep what they had.
  auto picture = std::make_shared<LoadedImageRef>();
  co_await loadCachedPicture(randomNumberofApps, picture);
  SpriteRef sprite = *picture ? promoSpriteFrom((*picture)->image.frames.front(), (*picture)->path) : nullptr;
  if (sprite && PromoImage && PromoImage->gameObject()) {
    PromoImage->sprite = std::move(sprite);
    PromoImage->gameObject()->setActive(true);
    for (Button* button : {PlayBtn.get(), OkBtn.get()}) {
      if (!button) continue;
      // The pass can run again on the same buttons; without clearing, one press would run the
      // actions of earlier passes too.
      button->removeAllListeners();
      button->addListener(getBtnAction(id), this);
    }
  } else {
    hidePromoImage();
  }
  // Also reached when the picture failed to load, but not when no entry was chosen.
  if (!forceReplace && !_updatesChecked) checkForUpdates();
}

void SelfCrossPromotionHandler::describe(TypeBuilder<SelfCrossPromotionHandler>& t) {
  using H = SelfCrossPromotionHandler;
  t.field("SplashLoadCrossPromotion", &H::SplashLoadCrossPromotion)
      .field("logOn", &H::logOn)
      .field("configFileUrl", &H::configFileUrl)
      .field("PromoImage", &H::PromoImage)
      .field("PlayBtn", &H::PlayBtn)
      .field("OkBtn", &H::OkBtn)
      .field("PromoWindow", &H::PromoWindow)
      .field("randomNumberofApps", &H::randomNumberofApps)
      .field("id", &H::id)
      .routine("updateMoreAppsPage", &H::updateMoreAppsPage);
  describeShared(t);
}

}  // namespace nook
