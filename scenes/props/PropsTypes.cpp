/*
 * Hands the shared TypeRegistry one entry per prop component, each under a string equal to its
 * class name. The function keeps no state and returns nothing; its whole effect is in the
 * registry.
 */
#include "scenes/props/PropsTypes.h"

#include "platform/scene/TypeInfo.h"
#include "scenes/props/ChangeSpritesOnClick.h"
#include "scenes/props/ChangingRoom.h"
#include "scenes/props/Door.h"
#include "scenes/props/MoveLeftRight.h"
#include "scenes/props/WallClock.h"
#include "scenes/props/BasketBallColliderController.h"
#include "scenes/props/BeeNet.h"
#include "scenes/props/ButterfullyFlyRouteController.h"
#include "scenes/props/DiammondCollider.h"
#include "scenes/props/IceBallForce.h"
#include "scenes/props/LeaveController.h"
#include "scenes/props/MagicBoxController.h"
#include "scenes/props/SlideController.h"
#include "scenes/props/TrainColliderController.h"
#include "scenes/props/TrampolineCollider.h"
#include "scenes/props/Train.h"

namespace nook {

// A new component of this set needs both its header included above and an add line here, since add
// takes the class as a template argument.
void registerPropsTypes() {
  // Bound by reference; a plain auto would ask for a copy of the registry instead.
  auto& r = TypeRegistry::instance();
  r.add<ChangeSpritesOnClick>("ChangeSpritesOnClick");
  r.add<Door>("Door");
  r.add<ChangingRoom>("ChangingRoom");
  r.add<WallClock>("WallClock");
  r.add<MoveLeftRight>("MoveLeftRight");
  r.add<SlideController>("SlideController");
  r.add<BasketBallColliderController>("BasketBallColliderController");
  r.add<TrampolineCollider>("TrampolineCollider");
  r.add<Train>("Train");
  r.add<TrainColliderController>("TrainColliderController");
  r.add<IceBallForce>("IceBallForce");
  r.add<LeaveController>("LeaveController");
  r.add<BeeNet>("BeeNet");
  r.add<ButterfullyFlyRouteController>("ButterfullyFlyRouteController");
  r.add<DiammondCollider>("DiammondCollider");
  r.add<MagicBoxController>("MagicBoxController");
}

}  // namespace nook
