/*
 * Makes the room and its oven known to the shared type registry, each under a fixed name.
 */
#include "scenes/cafeteria/CafeteriaTypes.h"

#include "platform/scene/TypeInfo.h"
#include "scenes/cafeteria/Cafeteria.h"
#include "scenes/cafeteria/OvenItemController.h"

namespace nook {

void registerCafeteriaTypes() {
  auto& r = TypeRegistry::instance();
  r.add<Cafeteria>("Cafeteria");
  r.add<OvenItemController>("OvenItemController");
}

}  // namespace nook
