#pragma once
// The promotion window on leaving a room: the home button first shows the window when it has an app
// to show, and the window's own button (or a second press of home) then goes home. With nothing to
// show (no promotion, "showAds" off, nothing cached) home goes home at once.
#include "platform/scene/Component.h"

namespace nook {

template <class T>
class TypeBuilder;
class SelfCrossPromotionHandler;

class RoomExitPromotion : public Component {
 public:
  Handle<SelfCrossPromotionHandler> promotion;
  ObjectRef window;  // the promotion window, inactive until shown

  // The home button: the window when it has an app to show, else home.
  void Leave();
  // The window's way out: home.
  void Continue();

  static void describe(TypeBuilder<RoomExitPromotion>& t);
};

}  // namespace nook
