#pragma once
// What the physics worlds need of a body component (Rigidbody2D, Rigidbody3D). The body lives in
// Box2D while its component is enabled on an active object.
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace nook {

class PhysicsWorld;

struct BodyParams {
  bool kinematic = false;
  bool simulated = true;
  bool fixedRotation = false;
  float gravityScale = 1.0f;
  float mass = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  glm::vec2 velocity{0.0f};
  float angularVelocity = 0.0f;  // degrees per second
  bool operator==(const BodyParams&) const = default;
};

class PhysicsBody : public Component {
 public:
  ~PhysicsBody() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // 0: the 2D world, 1: the planar world of the 3D props.
  virtual int worldIndex() const = 0;
  virtual BodyParams internalParams() const = 0;
  // After a step: the body's velocity (world units/s) and angular velocity (degrees/s).
  virtual void internalWriteBack(glm::vec2 velocity, float angularVelocity) = 0;

  void internalSetWorld(PhysicsWorld* w);
  PhysicsWorld* internalWorld() const { return world_; }
  // Changes whenever any body joins or leaves a world: colliders keep the body they found while it stays.
  static uint64_t internalLinkStamp() { return linkStamp_; }

 protected:
  // A force (world units, mass 1 gains force * dt of velocity per step) applied in the next step.
  void applyForce(glm::vec2 force);

 private:
  PhysicsWorld* world_ = nullptr;
  static inline uint64_t linkStamp_ = 1;  // bodies join and leave worlds on the game's thread only
};

}  // namespace nook
