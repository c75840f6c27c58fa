/*
 * Destroys an object tagged "Leave" when it collides with this one; objects with other tags are
 * left alone.
 */
#include "scenes/props/LeaveController.h"

#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

void LeaveController::onCollisionEnter3D(BoxCollider3D& other) {
  SceneObject& leaf = other.object();
  if (leaf.tag() == "Leave") leaf.destroy();
}

void LeaveController::describe(TypeBuilder<LeaveController>&) {}

}  // namespace nook
