#pragma once
// The body of the garden's "3D" props. They move in the plane (x, y, rotation about z) in a Box2D
// world of their own, so they meet only BoxCollider3D, never the 2D colliders of play.
#include <glm/glm.hpp>

#include "platform/physics/PhysicsBody.h"

namespace nook {

template <class T>
class TypeBuilder;

class Rigidbody3D final : public PhysicsBody {
 public:
  glm::vec3 velocity{0.0f};  // world units per second; z stays 0
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;

  // Pushes during the next step (x and y; mass 1 gains force * step seconds of velocity).
  void addForce(glm::vec3 force) { applyForce(glm::vec2(force)); }

  int worldIndex() const override { return 1; }
  BodyParams internalParams() const override;
  void internalWriteBack(glm::vec2 v, float w) override;
  static void describe(TypeBuilder<Rigidbody3D>& t);

 private:
  float angularVelocity_ = 0.0f;
};

}  // namespace nook
