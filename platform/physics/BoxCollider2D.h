#pragma once
// A 2D box collider. It belongs to the Rigidbody2D on its object or on the nearest ancestor that has
// one; without one it is static. Size and offset are in the object's local units (like its rect), so
// the box follows the object's world scale; a size left at (0, 0) follows the object's rect size.
#include <glm/glm.hpp>

#include "platform/physics/PhysicsCollider.h"
#include "platform/scene/SceneObject.h"

namespace nook {

template <class T>
class TypeBuilder;
class Rigidbody2D;

class BoxCollider2D final : public PhysicsCollider {
 public:
  bool isTrigger = false;
  glm::vec2 size{0.0f};    // local units; (0, 0): the object's rect size
  glm::vec2 offset{0.0f};  // centre of the box, local units

  // The body this collider belongs to, or null (static).
  Rigidbody2D* attachedRigidbody() const;
  glm::vec2 effectiveSize() const {
    if (size != glm::vec2(0.0f)) return size;
    SceneObject* o = gameObject();
    return o ? o->size() : glm::vec2(0.0f);
  }
  // Whether the world point lies inside the box as it is now.
  bool overlapPoint(glm::vec2 worldPoint) const;

  int worldIndex() const override { return 0; }
  bool internalTrigger() const override { return isTrigger; }
  glm::vec2 internalCentre() const override { return offset; }
  glm::vec2 internalSize() const override { return effectiveSize(); }
  void internalDispatch(Component& target, ContactPhase phase, bool trigger, PhysicsCollider& other) override;
  const char* internalHookName(ContactPhase phase, bool trigger) const override;
  uint32_t internalHookBit(ContactPhase phase, bool trigger) const override;
  static void describe(TypeBuilder<BoxCollider2D>& t);
};

}  // namespace nook
