#include "app/registry/GameTypes.h"

#include "ads/AdsTypes.h"
#include "core/CoreTypes.h"
#include "platform/Platform.h"
#include "platform/scene/TypeInfo.h"
#include "promo/PromoTypes.h"
#include "scenes/beach/BeachTypes.h"
#include "scenes/cafeteria/CafeteriaTypes.h"
#include "scenes/eating/EatingTypes.h"
#include "scenes/effects/EffectsTypes.h"
#include "scenes/flow/FlowTypes.h"
#include "scenes/kitchen/KitchenTypes.h"
#include "scenes/props/PropsTypes.h"
#include "scenes/sound/SoundTypes.h"
#include "scenes/washroom/WashroomTypes.h"
#include "shell/ShellTypes.h"

namespace nook {

void registerGameTypes() {
  TypeRegistry::Permanent permanent;  // the game's types stay; only a test's own probes are forgotten
  registerPlatformTypes();
  // Each game subsystem adds its registration call here.
  registerAdsTypes();
  registerCoreTypes();
  registerSoundTypes();
  registerFlowTypes();
  registerKitchenTypes();
  registerPropsTypes();
  registerEffectsTypes();
  registerWashroomTypes();
  registerBeachTypes();
  registerCafeteriaTypes();
  registerEatingTypes();
  registerShellTypes();
  registerPromoTypes();
}

}  // namespace nook
