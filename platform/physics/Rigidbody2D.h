#pragma once
// A dynamic 2D body. It owns the BoxCollider2D on its object and on descendants up to the next body.
// Fields are read before every physics step, so code and content simply set them; after each step the
// body writes its position, z rotation and velocities back.
#include <glm/glm.hpp>

#include "platform/physics/PhysicsBody.h"

namespace nook {

template <class T>
class TypeBuilder;

class Rigidbody2D final : public PhysicsBody {
 public:
  glm::vec2 velocity{0.0f};      // world units per second
  float angularVelocity = 0.0f;  // degrees per second
  float gravityScale = 1.0f;
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool simulated = true;  // false: no motion, no contacts, not hit by queries
  bool freezeRotation = false;
  bool isKinematic = false;  // moved by its velocity only; no gravity, no pushes

  // Pushes during the next step (mass 1 gains force * step seconds of velocity).
  void addForce(glm::vec2 force) { applyForce(force); }

  int worldIndex() const override { return 0; }
  BodyParams internalParams() const override;
  void internalWriteBack(glm::vec2 v, float w) override {
    velocity = v;
    angularVelocity = w;
  }
  static void describe(TypeBuilder<Rigidbody2D>& t);
};

}  // namespace nook
