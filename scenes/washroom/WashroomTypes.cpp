/*
 * Adds the washroom's eight component types to the shared type registry, each under its class
 * name.
 */
#include "scenes/washroom/WashroomTypes.h"

#include "platform/scene/TypeInfo.h"
#include "scenes/washroom/BroomController.h"
#include "scenes/washroom/BurshTipHandler.h"
#include "scenes/washroom/MudController.h"
#include "scenes/washroom/TissueController.h"
#include "scenes/washroom/TowelCollider.h"
#include "scenes/washroom/WashRoom.h"
#include "scenes/washroom/WaterBucket.h"
#include "scenes/washroom/WaterSplashCollider.h"

namespace nook {

void registerWashroomTypes() {
  auto& r = TypeRegistry::instance();
  // The registered name is a plain string, separate from the C++ type: renaming the class leaves
  // it unchanged, and the two have to be kept in step by hand.
  r.add<WashRoom>("WashRoom");
  r.add<TowelCollider>("TowelCollider");
  r.add<TissueController>("TissueController");
  r.add<WaterBucket>("WaterBucket");
  r.add<BurshTipHandler>("BurshTipHandler");
  r.add<BroomController>("BroomController");
  r.add<MudController>("MudController");
  r.add<WaterSplashCollider>("WaterSplashCollider");
}

}  // namespace nook
