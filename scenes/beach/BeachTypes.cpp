/*
 * Adds the nine component types of the sea rooms to the shared TypeRegistry, each under a string
 * equal to its class name.
 */
#include "scenes/beach/BeachTypes.h"

#include "platform/scene/TypeInfo.h"
#include "scenes/beach/BeachScene.h"
#include "scenes/beach/Fish.h"
#include "scenes/beach/FishLayerController.h"
#include "scenes/beach/FishingRodController.h"
#include "scenes/beach/SandBucketColliderController.h"
#include "scenes/beach/SandSpoonColliderController.h"
#include "scenes/beach/SeaFishWaterSplashController.h"
#include "scenes/beach/SurfingScene.h"
#include "scenes/beach/UnderwaterScene.h"

namespace nook {

void registerBeachTypes() {
  // The string is the registered name and does not follow a renamed class; a new component needs
  // its include above and an add line here.
  auto& r = TypeRegistry::instance();
  r.add<BeachScene>("BeachScene");
  r.add<SurfingScene>("SurfingScene");
  r.add<UnderwaterScene>("UnderwaterScene");
  r.add<SeaFishWaterSplashController>("SeaFishWaterSplashController");
  r.add<FishLayerController>("FishLayerController");
  r.add<FishingRodController>("FishingRodController");
  r.add<Fish>("Fish");
  r.add<SandBucketColliderController>("SandBucketColliderController");
  r.add<SandSpoonColliderController>("SandSpoonColliderController");
}

}  // namespace nook
