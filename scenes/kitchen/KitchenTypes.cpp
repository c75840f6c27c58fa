/*
 * Adds the kitchen's component types to the shared TypeRegistry, pairing each C++ class with the
 * string it is registered under, in a single pass.
 */
#include "scenes/kitchen/KitchenTypes.h"

#include "platform/scene/TypeInfo.h"
#include "scenes/kitchen/CabinetLeftCollider.h"
#include "scenes/kitchen/CoffeeCups_WaterGlass.h"
#include "scenes/kitchen/CoffeeMachine.h"
#include "scenes/kitchen/FrigItemColliderController.h"
#include "scenes/kitchen/JugColliderController.h"
#include "scenes/kitchen/Kitchen.h"

namespace nook {

void registerKitchenTypes() {
  // Taken by reference so that the entries land in the registry itself.
  auto& r = TypeRegistry::instance();
  r.add<Kitchen>("Kitchen");
  r.add<CoffeeMachine>("CoffeeMachine");
  r.add<CoffeeCups_WaterGlass>("CoffeeCups_WaterGlass");
  r.add<FrigItemColliderController>("FrigItemColliderController");
  r.add<CabinetLeftCollider>("CabinetLeftCollider");
  r.add<JugColliderController>("JugColliderController");
}

}  // namespace nook
