/*
 * Adds the three sound components to the shared TypeRegistry, each under a string equal to its
 * class name.
 */
#include "scenes/sound/SoundTypes.h"

#include "platform/scene/TypeInfo.h"
#include "scenes/sound/BgSoundScript.h"
#include "scenes/sound/BucketSoundController.h"
#include "scenes/sound/SoundManager.h"

namespace nook {

void registerSoundTypes() {
  auto& r = TypeRegistry::instance();
  r.add<SoundManager>("SoundManager");
  r.add<BgSoundScript>("BgSoundScript");
  r.add<BucketSoundController>("BucketSoundController");
}

}  // namespace nook
