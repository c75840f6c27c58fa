/*
 * Makes what touches the shelf a child of the shelf itself and hands it to the hold, which was
 * given the shelf's existing children at start.
 */
#include "scenes/kitchen/FrigItemColliderController.h"

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/TypeInfo.h"
#include "scenes/kitchen/ShelfHold.h"

namespace nook {

void FrigItemColliderController::take(BoxCollider2D& other) {
  SceneObject* o = shelfCatchable(other);
  if (!o) return;
  o->setParent(&object(), true);
  hold_.hold(*o, object());
}

void FrigItemColliderController::onCollisionEnter2D(BoxCollider2D& other) {
  log::info("Collision");
  take(other);
}

void FrigItemColliderController::onTriggerEnter2D(BoxCollider2D& other) {
  log::info("trigger");
  // Unlike a collision, a trigger needs this tag on the collider's own object before anything is
  // taken.
  if (other.object().tag() == "CanEat") take(other);
}

void FrigItemColliderController::describe(TypeBuilder<FrigItemColliderController>&) {}

}  // namespace nook
