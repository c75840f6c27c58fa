/*
 * Decides what the home button does on leaving a room: Leave opens the promotion window or passes
 * on to Continue, which closes the window and sends HomeBtnClicked to its own object.
 */
#include "promo/RoomExitPromotion.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "promo/SelfCrossPromotionHandler.h"
#include "scenes/flow/UiController.h"

namespace nook {

void RoomExitPromotion::Leave() {
  SelfCrossPromotionHandler* h = promotion.get();
  // The picture object's own active flag stands for "has an app to show"; each link down to it may
  // be null.
  bool hasApp = h && h->PromoImage && h->PromoImage->gameObject() && h->PromoImage->gameObject()->activeSelf();
  SceneObject* w = window.get();
  // A window that is already open fails this test, so a second Leave goes on to Continue.
  if (hasApp && w && !w->activeSelf()) {
    w->setActive(true);
    return;
  }
  Continue();
}

void RoomExitPromotion::Continue() {
  if (SceneObject* w = window.get()) w->setActive(false);
  // The home button's own component (UiController) takes the room home.
  object().sendMessage(&UiController::HomeBtnClicked);
}

void RoomExitPromotion::describe(TypeBuilder<RoomExitPromotion>& t) {
  t.field("promotion", &RoomExitPromotion::promotion)
      .field("window", &RoomExitPromotion::window)
      .op("Leave", &RoomExitPromotion::Leave)
      .op("Continue", &RoomExitPromotion::Continue);
}

}  // namespace nook
