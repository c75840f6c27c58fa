/*
 * Registers a boat's seat positions and scales by name; NookvilleCharacters::board applies them to
 * whoever comes aboard.
 */
#include "core/characters/BoatController.h"

#include "platform/scene/TypeInfo.h"

namespace nook {

void BoatController::describe(TypeBuilder<BoatController>& t) {
  t.field("parentPosition", &BoatController::parentPosition)
      .field("childPosition", &BoatController::childPosition)
      .field("parentScale", &BoatController::parentScale)
      .field("childScale", &BoatController::childScale);
}

}  // namespace nook
