/*
 * Maps a body with 3D fields onto the same planar BodyParams that the 2D body fills, and takes the
 * result of a step back into them.
 */
#include "platform/physics/Rigidbody3D.h"

#include "platform/scene/TypeInfo.h"

namespace nook {

BodyParams Rigidbody3D::internalParams() const {
  BodyParams p;
  p.kinematic = isKinematic;
  p.fixedRotation = freezeRotation;
  // Gravity is a switch here, so it becomes a scale of 1 or 0.
  p.gravityScale = useGravity ? 1.0f : 0.0f;
  p.mass = mass;
  p.linearDamping = drag;
  p.angularDamping = angularDrag;
  p.velocity = glm::vec2(velocity);
  p.angularVelocity = angularVelocity_;
  return p;
}

// Setting z to 0 discards any z speed that code gave the body.
void Rigidbody3D::internalWriteBack(glm::vec2 v, float w) {
  velocity = glm::vec3(v, 0.0f);
  angularVelocity_ = w;
}

// The angular velocity is not registered: it starts at 0 and changes only through
// internalWriteBack().
void Rigidbody3D::describe(TypeBuilder<Rigidbody3D>& t) {
  t.field("velocity", &Rigidbody3D::velocity)
      .field("mass", &Rigidbody3D::mass)
      .field("drag", &Rigidbody3D::drag)
      .field("angularDrag", &Rigidbody3D::angularDrag)
      .field("useGravity", &Rigidbody3D::useGravity)
      .field("isKinematic", &Rigidbody3D::isKinematic)
      .field("freezeRotation", &Rigidbody3D::freezeRotation);
}

}  // namespace nook
