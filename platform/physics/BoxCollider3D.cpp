/*
 * Presents a box with 3D fields to the physics code as a flat one, passing on x and y alone.
 * Dispatch, hook name and hook bit share one condition, the beginning of a non-trigger contact,
 * and have to change together.
 */
#include "platform/physics/BoxCollider3D.h"

#include <cmath>

#include "platform/physics/Rigidbody3D.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

Rigidbody3D* BoxCollider3D::attachedRigidbody() const { return static_cast<Rigidbody3D*>(internalBody()); }

// z is dropped before the test, so (0, 0, 5) still counts as unset and takes the object's rect
// size.
glm::vec2 BoxCollider3D::effectiveSize() const {
  glm::vec2 s(size);
  if (s != glm::vec2(0.0f)) return s;
  SceneObject* o = gameObject();
  return o ? o->size() : glm::vec2(0.0f);
}

void BoxCollider3D::internalDispatch(Component& target, ContactPhase phase, bool trigger,
                                     PhysicsCollider& other) {
  // Other phases return silently. The unchecked cast requires the other collider to be a
  // BoxCollider3D as well.
  if (phase == ContactPhase::Begin && !trigger) target.onCollisionEnter3D(static_cast<BoxCollider3D&>(other));
}

const char* BoxCollider3D::internalHookName(ContactPhase phase, bool trigger) const {
  return phase == ContactPhase::Begin && !trigger ? "onCollisionEnter3D" : nullptr;
}

uint32_t BoxCollider3D::internalHookBit(ContactPhase phase, bool trigger) const {
  return phase == ContactPhase::Begin && !trigger ? kCollisionEnter3DHook : 0u;
}

void BoxCollider3D::describe(TypeBuilder<BoxCollider3D>& t) {
  t.field("size", &BoxCollider3D::size)
      .field("center", &BoxCollider3D::center)
      .field("friction", &BoxCollider3D::friction, FieldRange{0.0, INFINITY})
      .field("bounciness", &BoxCollider3D::bounciness, FieldRange{0.0, 1.0});
}

}  // namespace nook
