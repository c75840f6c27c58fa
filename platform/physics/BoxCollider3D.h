#pragma once
// The box collider of the garden's "3D" props: its x, y extent takes part in the planar world of
// Rigidbody3D. Size and center are local units; a size left at 0 follows the object's rect size.
// Only collision begin is reported (Component::onCollisionEnter3D).
#include <glm/glm.hpp>

#include "platform/physics/PhysicsCollider.h"

namespace nook {

template <class T>
class TypeBuilder;
class Rigidbody3D;

class BoxCollider3D final : public PhysicsCollider {
 public:
  glm::vec3 size{0.0f};
  glm::vec3 center{0.0f};

  Rigidbody3D* attachedRigidbody() const;
  glm::vec2 effectiveSize() const;

  int worldIndex() const override { return 1; }
  bool internalTrigger() const override { return false; }
  glm::vec2 internalCentre() const override { return glm::vec2(center); }
  glm::vec2 internalSize() const override { return effectiveSize(); }
  void internalDispatch(Component& target, ContactPhase phase, bool trigger, PhysicsCollider& other) override;
  const char* internalHookName(ContactPhase phase, bool trigger) const override;
  uint32_t internalHookBit(ContactPhase phase, bool trigger) const override;
  static void describe(TypeBuilder<BoxCollider3D>& t);
};

}  // namespace nook
