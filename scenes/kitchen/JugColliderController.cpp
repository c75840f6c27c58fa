/*
 * Catches an object tagged Fruit by ending the drag, switching off its physics and placing it
 * under the jug at a fixed offset.
 */
#include "scenes/kitchen/JugColliderController.h"

#include "core/DragAndDropVantor.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void JugColliderController::onTriggerEnter2D(BoxCollider2D& other) {
  SceneObject& fruit = other.object();
  if (fruit.tag() != "Fruit") return;
  // Otherwise the drag controller could go on holding a fruit that now belongs to the jug.
  if (DragAndDropVantor* drag = DragAndDropVantor::Instance()) drag->draggedObject.reset();
  other.setEnabled(false);
  if (Rigidbody2D* body = other.attachedRigidbody()) body->simulated = false;
  fruit.setParent(&object(), true);
  fruit.setLocalPosition({-7.0f, -14.0f, 0.0f});
}

void JugColliderController::describe(TypeBuilder<JugColliderController>&) {}

}  // namespace nook
