/*
 * Adds the eating room's component to the shared type registry under its class name.
 */
#include "scenes/eating/EatingTypes.h"

#include "platform/scene/TypeInfo.h"
#include "scenes/eating/EatingScene.h"

namespace nook {

void registerEatingTypes() {
  auto& r = TypeRegistry::instance();
  r.add<EatingScene>("EatingScene");
}

}  // namespace nook
