/*
 * Copies the fields of a 2D body into the BodyParams a physics step works from, and registers the
 * same fields by name. Velocities travel both ways: what internalWriteBack() stored after one step
 * goes into the next internalParams() unless other code has set the field since.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/scene/TypeInfo.h"

namespace nook {

// The angular velocity is passed on in degrees per second, without conversion.
BodyParams Rigidbody2D::internalParams() const {
  BodyParams p;
  p.kinematic = isKinematic;
  p.simulated = simulated;
  p.fixedRotation = freezeRotation;
  p.gravityScale = gravityScale;
  p.mass = mass;
  p.linearDamping = drag;
  p.angularDamping = angularDrag;
  p.velocity = velocity;
  p.angularVelocity = angularVelocity;
  return p;
}

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
  t.field("velocity", &Rigidbody2D::velocity)
      .field("angularVelocity", &Rigidbody2D::angularVelocity)
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("mass", &Rigidbody2D::mass)
      .field("drag", &Rigidbody2D::drag)
      .field("angularDrag", &Rigidbody2D::angularDrag)
      .field("simulated", &Rigidbody2D::simulated)
      .field("freezeRotation", &Rigidbody2D::freezeRotation)
      .field("isKinematic", &Rigidbody2D::isKinematic);
}

}  // namespace nook
