/*
 * Fills the promotion window with one chosen app. updateUI waits for the inherited cache pass,
 * picks an entry, shows the picture object and binds both buttons to that entry's action, then may
 * start an update check. updateMoreAppsPage hands a response text to the inherited updateCache.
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
  // A splash instance stops once the cache pass is done, so the steps below leave its picture and
  // buttons untouched.
  if (!_currentDesc || SplashLoadCrossPromotion) co_return;
  if (!chooseEntry()) co_return;
  if (PromoImage && PromoImage->gameObject()) {
    PromoImage->gameObject()->setActive(true);
    // Without a usable picture the image keeps the sprite it has.
    if (SpriteRef sprite = SelfCrossPromoUtils::GetSprite(randomNumberofApps)) PromoImage->sprite = sprite;
  }
  // Either button may be missing; the other is still bound.
  for (Button* button : {PlayBtn.get(), OkBtn.get()}) {
    if (!button) continue;
    // The pass can run again on the same buttons, and old listeners would then fire next to the
    // new one.
    button->removeAllListeners();
    button->addListener(getBtnAction(id), this);
  }
  // _updatesChecked is static, so it holds for all instances together; a forced pass skips the
  // check.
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
