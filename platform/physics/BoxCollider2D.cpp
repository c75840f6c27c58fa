/*
 * Gives the 2D box its point test and turns contact phases into the 2D callbacks of components.
 * Dispatch, hook name and hook bit each switch over the same phase and trigger pair, so a change
 * to one needs the same change in the other two.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/TypeInfo.h"

namespace nook {

Rigidbody2D* BoxCollider2D::attachedRigidbody() const { return static_cast<Rigidbody2D*>(internalBody()); }

bool BoxCollider2D::overlapPoint(glm::vec2 worldPoint) const {
  SceneObject* o = gameObject();
  if (!o || o->isFlat()) return false;
  glm::vec3 local = o->inverseTransformPoint(glm::vec3(worldPoint, 0.0f));
  // Folds the point into one quadrant around the box centre. With size (4, 2), offset (1, 0) and
  // local point (3, 1), d is (2, 1) and h is (2, 1): inside, as edges count.
  glm::vec2 d = glm::abs(glm::vec2(local) - offset);
  glm::vec2 h = glm::abs(effectiveSize()) * 0.5f;
  return d.x <= h.x && d.y <= h.y;
}

void BoxCollider2D::internalDispatch(Component& target, ContactPhase phase, bool trigger,
                                     PhysicsCollider& other) {
  // Unchecked cast: the caller must pass a BoxCollider2D.
  auto& o = static_cast<BoxCollider2D&>(other);
  switch (phase) {
    case ContactPhase::Begin:
      trigger ? target.onTriggerEnter2D(o) : target.onCollisionEnter2D(o);
      break;
    case ContactPhase::Stay:
      // Only triggers have a stay callback; for collisions the name is null and the bit 0.
      if (trigger) target.onTriggerStay2D(o);
      break;
    case ContactPhase::End:
      trigger ? target.onTriggerExit2D(o) : target.onCollisionExit2D(o);
      break;
  }
}

const char* BoxCollider2D::internalHookName(ContactPhase phase, bool trigger) const {
  switch (phase) {
    case ContactPhase::Begin:
      return trigger ? "onTriggerEnter2D" : "onCollisionEnter2D";
    case ContactPhase::Stay:
      return trigger ? "onTriggerStay2D" : nullptr;
    case ContactPhase::End:
      return trigger ? "onTriggerExit2D" : "onCollisionExit2D";
  }
  // Reached only by a value outside the enum.
  return nullptr;
}

uint32_t BoxCollider2D::internalHookBit(ContactPhase phase, bool trigger) const {
  switch (phase) {
    case ContactPhase::Begin:
      return trigger ? kTriggerEnter2DHook : kCollisionEnter2DHook;
    case ContactPhase::Stay:
      return trigger ? kTriggerStay2DHook : 0u;
    case ContactPhase::End:
      return trigger ? kTriggerExit2DHook : kCollisionExit2DHook;
  }
  return 0u;
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
  t.field("isTrigger", &BoxCollider2D::isTrigger)
      .field("size", &BoxCollider2D::size)
      .field("offset", &BoxCollider2D::offset)
      .field("friction", &BoxCollider2D::friction, FieldRange{0.0, INFINITY})
      .field("bounciness", &BoxCollider2D::bounciness, FieldRange{0.0, 1.0});
}

}  // namespace nook
